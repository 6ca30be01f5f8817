#pragma once
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "ui/MonoHandler.h"

// The banner above the board that shows the letters being spelled.
class ShowWordSelected : public MonoHandler {
public:
    ENGINE_COMPONENT(ShowWordSelected)

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> selectedWord;
    // The hint panel over the banner: the banner keeps just below it as the panel takes the height of
    // the layer's rows. Unset: the banner stays where it was built.
    engine::Ref<engine::RectTransform> under;
    static constexpr float kUnderGap = 4;
    void LateUpdate() override;
    engine::Ref<engine::Image> plate;  // the banner's picture, tinted red while a wrong try shows
    engine::Color wrongPlateTint{1.0f, 0.42f, 0.42f, 1.0f};
    engine::Color wrongInk{1.0f, 1.0f, 1.0f, 1.0f};

    // Every level starts with the banner invisible.
    void SetUp();
    // The text changes at once; an empty word fades the banner out still showing nothing.
    void ShowWord(const std::string& word);
    void ShowWordAnimation(float valueAlpha);
    void FadeOut();
    // A wrong try: `word` (the letters tried) shows on a red banner that shakes, stays readable for
    // kWrongHold, then fades out. A fade-out asked for meanwhile waits for the end; new letters cut
    // it short at once. With reduced motion the shake is a short dip of the banner's alpha instead.
    void Shake(const std::string& word);
    bool IsShaking() const { return shaking_; }
    // A bonus word: `word` stands on the banner (growing a little when `fresh`, a word new to the jar)
    // and fades out after kBonusHold; new letters cut it short.
    void FlashBonus(const std::string& word, bool fresh);
    bool IsFlashing() const { return flashing_; }

    static constexpr float kShakeDuration = 0.35f;
    static constexpr float kBonusHold = 0.6f;
    static constexpr float kWrongHold = 0.5f;

private:
    engine::Routine ShakeRoutine();
    engine::Routine ClearTintAfterFade();
    void StopShake();
    engine::Routine FlashRoutine(bool fresh);
    void StopFlash();
    void Tint(bool wrong);
    bool shaking_ = false;
    bool flashing_ = false;
    bool tinted_ = false;
    engine::Color plateColor_, inkColor_;
    float restX_ = 0;
};
