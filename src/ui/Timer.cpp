/*
 * Runs tasks later through routines on their owner, and separately counts time towards an alarm.
 */
#include "ui/Timer.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace {
// The task is held by value because it must outlive the Schedule call.
engine::Routine RunAfter(float delay, Timer::Task task) {
    co_await engine::Wait(delay);
    if (task) task();
}
}  // namespace

engine::RoutineId Timer::Schedule(engine::Component* owner, float delay, Task task) {
    behaviour = owner;
    if (!owner || !owner->gameObject().activeInHierarchy()) return {};
    return owner->StartRoutine(RunAfter(delay, std::move(task)));
}

void Timer::StopSchedule(engine::Component* owner) {
    behaviour = owner;
    if (!owner || !owner->gameObject().activeInHierarchy()) return;
    owner->StopAllRoutines();
}

bool Timer::Tick(float time) {
    currentTime += time;
    // Exactly reaching the alarm does not fire, and time beyond it is dropped.
    if (currentTime > alarmTime) {
        currentTime = 0;
        return true;
    }
    return false;
}
