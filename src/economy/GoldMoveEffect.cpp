#include "economy/GoldMoveEffect.h"

#include "economy/CurveMove.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

engine::RectTransform* GoldMoveEffect::GetRect() {
    if (!rect) rect = &rectTransform();
    return rect;
}

void GoldMoveEffect::Move(engine::Vec3 target, int valueGold) {
    p0 = GetRect()->position();
    p2 = target;
    p1 = engine::Vec3(target.x, 1.03f * p0.y, 0.0f);
    value = valueGold;
    isUpdate = true;
    elapsedTime = 0.0f;
}

void GoldMoveEffect::Update() {
    if (!isUpdate) return;
    elapsedTime += engine::Time::deltaTime() / kFlightSeconds;
    if (elapsedTime < 1.0f) {
        GetRect()->SetPosition(CurveMove::Bezier(p0, p1, p2, elapsedTime));
        return;
    }
    GetRect()->SetPosition(p2);
    // Cleared first: a listener may send this very coin off again, and OnDisable must see it landed.
    isUpdate = false;
    gameObject().SetActive(false);
    updateGold.Invoke(value);
}

void GoldMoveEffect::OnDisable() {
    if (!isUpdate) return;
    // Switched off in flight (its parent hidden, the scene closing): the gold it carries still arrives.
    isUpdate = false;
    updateGold.Invoke(value);
}
