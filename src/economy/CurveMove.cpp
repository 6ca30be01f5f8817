/*
 * Moves an object along a curve, or fades it at the target when motion is reduced, and then runs a
 * finish action. Move records the path and picks the mode, and Update advances elapsedTime each
 * frame until it ends the run. The mode is read once per Move, so a change of the preference takes
 * effect from the next one.
 */
#include "economy/CurveMove.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MotionPreference.h"

engine::Vec3 CurveMove::Bezier(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float t) {
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25; they add up to 1 for every t.
    return a * (u * u) + b * (2.0f * t * u) + c * (t * t);
}

void CurveMove::Move(engine::GameObject* targetObject, engine::Vec3 position, std::function<void()> action) {
    isUpdate = true;
    p0 = rectTransform().position();
    p2 = targetObject ? targetObject->rect().position() : position;
    const float r = engine::Random::Range(1.0f, 3.0f);
    p1 = engine::Vec3(p2.x + r, 1.2f * p0.y, 0.0f);
    target = engine::Ref<engine::GameObject>(targetObject);
    triggerFinish = std::move(action);
    // Must come after p0 is read, or the curve would start at this position instead of where the
    // mover stood.
    rectTransform().SetPosition(position);
    elapsedTime = 0.0f;
    calm = MotionPreference::Reduced();
    if (calm) {
        rectTransform().SetPosition(p2);
        SetAlpha(1.0f);
    }
}

void CurveMove::SetAlpha(float alpha) {
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) {
        group = gameObject().AddComponent<engine::CanvasGroup>();
        // The mover may pass over buttons, so its group must not catch their touches.
        group->blocksRaycasts = false;
    }
    group->alpha = alpha;
}

void CurveMove::Move(engine::Component* targetComponent, engine::Vec3 position, std::function<void()> action) {
    Move(targetComponent ? &targetComponent->gameObject() : nullptr, position, std::move(action));
}

void CurveMove::Update() {
    if (!isUpdate) return;
    if (calm) {
        elapsedTime += engine::Time::deltaTime();
        if (elapsedTime < MotionPreference::kCalmFade) {
            SetAlpha(1.0f - elapsedTime / MotionPreference::kCalmFade);
            return;
        }
        SetAlpha(1.0f);  // pooled: the next use starts visible
        isUpdate = false;
        if (auto finish = triggerFinish) finish();
        return;
    }
    // Here elapsedTime is a share of the path, not seconds: a speed of 2 lands after half a
    // second.
    elapsedTime += engine::Time::deltaTime() * speed;
    if (elapsedTime >= 1.0f) {
        rectTransform().SetPosition(p2);
        isUpdate = false;
        // Copied out first: the action may start a new flight on this mover.
        if (auto finish = triggerFinish) finish();
        return;
    }
    rectTransform().SetPosition(Bezier(p0, p1, p2, elapsedTime));
}
