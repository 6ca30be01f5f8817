#include "ui/DestroyByTime.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"

namespace {
constexpr float kTimeSlack = 1e-4f;

// Hosts the timed destroys on the scene root, which is never switched off: a routine on the object
// itself would die when the object is deactivated and the object would then live for ever.
class DestroyByTimeClock : public engine::Component {
public:
    ENGINE_COMPONENT(DestroyByTimeClock)
};

engine::Routine DestroyAfter(float seconds, engine::Ref<engine::GameObject> target) {
    co_await engine::Wait(seconds);
    if (engine::GameObject* object = target.get()) engine::Destroy(object);
}
}  // namespace

void DestroyByTime::Start() {
    if (hideObject) return;
    engine::GameObject& root = scene().root();
    auto* clock = root.GetComponent<DestroyByTimeClock>();
    if (!clock) clock = root.AddComponent<DestroyByTimeClock>();
    clock->StartRoutine(DestroyAfter(destroyTime, engine::Ref<engine::GameObject>(&gameObject())));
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
