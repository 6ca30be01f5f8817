#include "economy/TextShowEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"

void TextShowEffect::ShowTextEffect(int index) {
    if (!textImage) return;
    engine::GameObject& praise = textImage->gameObject();
    const bool showing = praise.activeSelf();
    praise.SetActive(true);
    if (!textEffects.empty()) {
        const int last = static_cast<int>(textEffects.size()) - 1;
        textImage->sprite = textEffects[std::clamp(index, 0, last)];
    }
    // A praise still on screen would otherwise switch itself off when the earlier one's time is up,
    // taking the new image with it.
    if (showing)
        if (auto* animator = praise.GetComponent<engine::Animator>(); animator && !animator->defaultClip.empty())
            animator->Play(animator->defaultClip);
}
