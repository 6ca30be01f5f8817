#include "economy/GoldMoveEffect.h"

#include "engine/scene/GameObject.h"

engine::RectTransform* GoldMoveEffect::GetRect() {
    if (!rect) rect = &rectTransform();
    return rect;
}

void GoldMoveEffect::Move(engine::Vec3, int) {}
