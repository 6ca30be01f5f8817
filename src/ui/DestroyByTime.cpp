#include "ui/DestroyByTime.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"

namespace {
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void DestroyByTime::Start() {
    if (!hideObject) StartRoutine(DestroyAfter(destroyTime));
}

void DestroyByTime::OnEnable() { elapsedTime = 0; }

void DestroyByTime::FixedUpdate() {
    if (!hideObject) return;
    elapsedTime += engine::Time::deltaTime();  // the fixed step inside FixedUpdate
    // A float sum of 0.02 s steps falls a hair short of the round time (150 steps make 2.9999978 s);
    // without the slack the object would stay on one step too long.
    if (elapsedTime + kTimeSlack >= destroyTime) {
        gameObject().SetActive(false);
        elapsedTime = 0;
    }
}

engine::Routine DestroyByTime::DestroyAfter(float seconds) {
    co_await engine::Wait(seconds);
    engine::Destroy(&gameObject());
}
