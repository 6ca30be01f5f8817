#pragma once
#include "engine/scene/Routine.h"
#include "ui/MonoHandler.h"

namespace ScrollRectFrameWork {

// Runs a routine on a host object of its own, so that it outlives the caller's deactivation; the
// host ("routine", at the top of the active scene) is destroyed when the routine ends.
class RoutineStarter : public MonoHandler {
public:
    ENGINE_COMPONENT(RoutineStarter)

    static void Start(engine::Routine routine);
    void Start() override {}
};

}  // namespace ScrollRectFrameWork
