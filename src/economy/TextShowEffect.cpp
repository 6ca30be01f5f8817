#include "economy/TextShowEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "economy/SpriteManager.h"
#include "ui/MotionPreference.h"
#include "ui/Theme.h"

void TextShowEffect::ShowTextEffect(int index) {
    if (!textImage) return;
    engine::GameObject& praise = textImage->gameObject();
    auto* animator = praise.GetComponent<engine::Animator>();
    if (animator) {
        const bool calm = MotionPreference::Reduced() && !calmClip.empty();
        animator->defaultClip = calm ? calmClip : showClip;
    }
    const bool showing = praise.activeSelf();
    praise.SetActive(true);
    if (!textEffects.empty()) {
        const int last = static_cast<int>(textEffects.size()) - 1;
        // The look's swap gave the image its flat form: the praise picked now takes that form too.
        const bool flat = textImage->sprite && textImage->sprite->path.ends_with("_hc.png");
        engine::SpriteRef pick = textEffects[std::clamp(index, 0, last)];
        const std::string base = pick ? Theme::BaseArtName(pick->path) : std::string();
        if (flat && !base.empty()) pick = SpriteManager::LoadArt(base + Theme::HighContrast().artSuffix);
        textImage->sprite = pick;
    }
    // A praise still on screen would otherwise switch itself off when the earlier one's time is up,
    // taking the new image with it.
    if (showing && animator && !animator->defaultClip.empty()) animator->Play(animator->defaultClip);
}
