#pragma once
#include <string>

#include "engine/ui/CanvasGroup.h"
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

    // Every level starts with the banner invisible.
    void SetUp();
    // The text changes at once; an empty word fades the banner out still showing nothing.
    void ShowWord(const std::string& word);
    void ShowWordAnimation(float valueAlpha);
    void FadeOut();
    // A letter no path could take: `word` (the letters tried) shakes, then the banner fades out.
    // A fade-out asked for meanwhile waits for the end; new letters cut the shake short. With
    // reduced motion the shake is a short dip of the banner's alpha instead.
    void Shake(const std::string& word);
    bool IsShaking() const { return shaking_; }
    // A bonus word: `word` stands on the banner (growing a little when `fresh`, a word new to the jar)
    // and fades out after kBonusHold; new letters cut it short.
    void FlashBonus(const std::string& word, bool fresh);
    bool IsFlashing() const { return flashing_; }

    static constexpr float kShakeDuration = 0.35f;
    static constexpr float kBonusHold = 0.6f;

private:
    engine::Routine ShakeRoutine();
    void StopShake();
    engine::Routine FlashRoutine(bool fresh);
    void StopFlash();
    bool shaking_ = false;
    bool flashing_ = false;
    float restX_ = 0;
};
