#include "economy/TextShowEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

void TextShowEffect::ShowTextEffect(int index) {
    if (!textImage) return;
    textImage->gameObject().SetActive(true);
    if (textEffects.empty()) return;
    const int last = static_cast<int>(textEffects.size()) - 1;
    textImage->sprite = textEffects[std::clamp(index, 0, last)];
}
