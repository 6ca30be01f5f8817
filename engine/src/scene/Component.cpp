/*
 * Connects a component to its object and scene. Enabling it goes through the scene's awake queue,
 * disabling it calls OnDisable directly, and routines run in the scene's scheduler with the
 * component as their host.
 */
#include "engine/scene/Component.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "internal/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) scene().StructureChanged();
    if (!gameObject_->activeInHierarchy()) return;
    if (enabled) {
        // Queued rather than called, so that an open batch can hold it back and a component not
        // yet awoken gets Awake before OnEnable.
        scene().QueueAwake(this);
    } else if (enabledCalled_) {
        // OnDisable answers only an OnEnable that was delivered. Clearing the flag first keeps a
        // callback that disables again from repeating it.
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || pendingDestroy_) {
        Log::Warning(std::string("[Routine] Routine could not be started because the game object '") +
                     (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive.");
        return {};
    }
    return scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (id) scene().routines().Stop(id);
}

void Component::StopAllRoutines() { scene().routines().StopAll(this); }

}  // namespace engine
