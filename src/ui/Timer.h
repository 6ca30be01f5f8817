#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

// Delayed tasks hosted by a component, plus a small polling alarm.
class Timer {
public:
    using Task = std::function<void()>;

    // The last owner handed to Schedule or StopSchedule.
    static inline engine::Ref<engine::Component> behaviour;

    // Runs `task` once after `delay` seconds of scaled time, as a routine of `owner`; it dies with the
    // owner's routines. An owner whose object is inactive drops the task without a word. Returns the
    // routine, empty when dropped.
    static engine::RoutineId Schedule(engine::Component* owner, float delay, Task task);
    // Stops every routine of an active owner, not only the timer's.
    static void StopSchedule(engine::Component* owner);

    float alarmTime = 0;
    float currentTime = 0;
    // Adds `time`; true (and restarts) once past the alarm.
    bool Tick(float time);
    void Clear() { currentTime = 0; }
};
