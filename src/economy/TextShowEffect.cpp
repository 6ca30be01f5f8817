#include "economy/TextShowEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "ui/MotionPreference.h"

void TextShowEffect::ShowTextEffect(int index) {
    if (!textImage) return;
    if (auto* animator = textImage->gameObject().GetComponent<engine::Animator>()) {
        const bool calm = MotionPreference::Reduced() && !calmClip.empty();
        animator->defaultClip = calm ? calmClip : showClip;
    }
    textImage->gameObject().SetActive(true);
    if (textEffects.empty()) return;
    const int last = static_cast<int>(textEffects.size()) - 1;
    textImage->sprite = textEffects[std::clamp(index, 0, last)];
}
