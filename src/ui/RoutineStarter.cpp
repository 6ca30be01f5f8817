/*
 * Runs a routine on a new object in the active scene, wrapped in a coroutine that destroys the
 * object afterwards.
 */
#include "ui/RoutineStarter.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ScrollRectFrameWork {

namespace {
// Both parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once Start has returned.
engine::Routine RunThenDestroy(engine::Routine routine, engine::Ref<engine::GameObject> host) {
    co_await routine;
    if (engine::GameObject* g = host.get()) engine::Destroy(g);
}
}  // namespace

void RoutineStarter::Start(engine::Routine routine) {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Error("[RoutineStarter] There is no active scene to run a routine in.");
        return;
    }
    engine::GameObject* host = scene->CreateObject("routine");
    auto* starter = host->AddComponent<RoutineStarter>();
    starter->StartRoutine(RunThenDestroy(std::move(routine), engine::Ref<engine::GameObject>(host)));
}

}  // namespace ScrollRectFrameWork
