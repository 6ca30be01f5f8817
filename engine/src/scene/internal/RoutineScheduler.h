/*
 * Declares a scheduler that ties each coroutine to a host component and records what it waits for.
 * Start takes the routine in, awaiters report a wait through the static Suspend, and separate time
 * and end-of-frame phases give the points for resuming.
 */
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class Component;

enum class WaitKind { None, Time, NextFrame, EndOfFrame, Until };

struct RoutineEntry {
    unsigned long long id = 0;
    Component* host = nullptr;
    Ref<Object> hostRef;
    Routine top;
    // A coroutine_handle owns nothing: once its frame is destroyed it dangles and must not be
    // resumed.
    std::coroutine_handle<> resume;  // innermost suspended frame
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;
    long long registeredFrame = 0;
    bool registeredAtEndOfFrame = false;
    // Empty by default, and calling an empty std::function throws std::bad_function_call.
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineId Start(Component& host, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* host);
    // Stops every routine whose host is no longer active in the hierarchy.
    void StopInactiveHosts();
    void RunTimePhase();
    void RunEndOfFramePhase();
    void StopEverything();
    std::size_t Count() const;
    std::size_t CountFor(const Component* host) const;

    // Called by the awaiters while a routine is being resumed.
    static void Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> pred);
    static void FailCurrent();

private:
    void Resume(RoutineEntry& e);
    void Compact();
    // Held by pointer so that growth of the vector leaves a RoutineEntry& valid, as Resume takes;
    // erasing the entry still ends it.
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    unsigned long long nextId_ = 1;
    bool inEndOfFrame_ = false;
    int depth_ = 0;
};

}  // namespace engine
