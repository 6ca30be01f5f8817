#include "ui/DestroyByTime.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

void DestroyByTime::Start() {
    if (!hideObject) StartRoutine(DestroyAfter(destroyTime));
}

void DestroyByTime::OnEnable() { elapsedTime = 0; }

void DestroyByTime::FixedUpdate() {
    if (!hideObject) return;
    elapsedTime += engine::Time::deltaTime();  // the fixed step inside FixedUpdate
    if (elapsedTime >= destroyTime) {
        gameObject().SetActive(false);
        elapsedTime = 0;
    }
}

engine::Routine DestroyByTime::DestroyAfter(float seconds) {
    co_await engine::Wait(seconds);
    engine::Destroy(&gameObject());
}
