/*
 * Drives coroutines as cooperative routines. Start stores an entry and runs it to its first wait;
 * the awaiter there calls Suspend, which records handle and wait on the entry g_current points to.
 * Once per frame each phase looks for entries whose wait is over and passes them to Resume.
 * Stopping or failing only marks an entry, and Compact deletes it when depth_ is zero, so no entry
 * vanishes while a loop or a resume further up the stack still uses it.
 */
#include "internal/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The entry being resumed; awaiters record their wait on it. Single-threaded by design.
RoutineEntry* g_current = nullptr;
// Absorbs rounding, so a wait due at 0.5 is met at 0.4999995 and does not slip a whole frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Catching here keeps the exception from passing through Resume into the frame loop; the routine
// alone is stopped.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Routine] Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("[Routine] Routine stopped by an unknown exception");
    }
    RoutineScheduler::FailCurrent();
}

std::coroutine_handle<> ContinueAfter(std::coroutine_handle<> continuation) noexcept {
    // After a stop or a failure the waiting coroutine must not go on, so control returns to
    // whoever called resume.
    if (!continuation || (g_current && g_current->stopped)) return std::noop_coroutine();
    return continuation;
}

void RoutineScheduler::FailCurrent() {
    if (g_current) g_current->stopped = true;
}

void RoutineScheduler::Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> pred) {
    if (!g_current) {
        // Awaited outside a scheduled routine: nobody would ever resume it.
        Log::Error("[Routine] A wait was awaited outside a started routine; it will never resume.");
        return;
    }
    // This is the handle of the coroutine that waits, which may be nested inside the top one, so
    // the next resume continues right there.
    g_current->resume = h;
    g_current->kind = kind;
    g_current->resumeAt = static_cast<double>(Time::time()) + seconds;
    g_current->registeredFrame = Time::frameCount();
    g_current->predicate = std::move(pred);
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, WaitKind::Time, seconds, {});
}
void NextFrameAwaiter::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, WaitKind::NextFrame, 0, {});
}
void EndOfFrameAwaiter::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, WaitKind::EndOfFrame, 0, {});
}
void UntilAwaiter::await_suspend(std::coroutine_handle<> h) {
    RoutineScheduler::Suspend(h, WaitKind::Until, 0, std::move(predicate));
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    // A running routine can start another, which nests Resume; the outer entry has to become
    // current again afterwards.
    RoutineEntry* saved = g_current;
    g_current = &e;
    e.running = true;
    e.kind = WaitKind::None;
    e.registeredAtEndOfFrame = inEndOfFrame_;
    // Emptied before the call, so a handle found here afterwards proves that Suspend was reached.
    auto h = std::exchange(e.resume, {});
    ++depth_;
    h.resume();
    --depth_;
    e.running = false;
    g_current = saved;
    if (e.top.done()) e.finished = true;
    else if (e.kind == WaitKind::EndOfFrame) e.registeredAtEndOfFrame = inEndOfFrame_;
    else if (!e.resume && !e.stopped) {
        // Suspended on something that is not ours (e.g. a foreign awaitable): it can never continue.
        Log::Error("[Routine] Routine suspended without a known wait; stopping it.");
        e.stopped = true;
    }
}

RoutineId RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.valid()) return {};
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextId_++;
    e->host = &host;
    e->hostRef = Ref<Object>(&host);
    // The handle is read before the routine is moved away on the next line.
    e->resume = routine.handle();
    e->top = std::move(routine);
    RoutineEntry* raw = e.get();
    entries_.push_back(std::move(e));
    Resume(*raw);
    // Copied out before Compact, which may delete the entry if the routine has already finished.
    const RoutineId id(raw->id);
    if (depth_ == 0) Compact();
    return id;
}

// Ids are handed out in increasing order, so an old id matches no later routine and stopping it
// does nothing.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id.value()) e->stopped = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
    for (auto& e : entries_)
        if (e->host == host) e->stopped = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopInactiveHosts() {
    for (auto& e : entries_) {
        // The cast relies on Start having made the reference from a Component.
        auto* host = static_cast<Component*>(e->hostRef.get());
        if (!host || host->pendingDestroy() || !host->gameObject().activeInHierarchy()) e->stopped = true;
    }
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_) e->stopped = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A running routine's frame must not be destroyed under it; it goes once it suspends.
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) {
        return !e->running && (e->finished || e->stopped || !e->hostRef);
    });
}

void RoutineScheduler::RunTimePhase() {
    const long long frame = Time::frameCount();
    const double now = Time::time();
    ++depth_;
    // Routines started during the pass are appended past n. They have already run to their first
    // wait and are not looked at again here.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.stopped || e.finished || e.running || !e.hostRef || !e.resume) continue;
        // A wait begun in frame 10 is first checked in frame 11, even one of zero seconds.
        if (e.registeredFrame >= frame) continue;  // waits begin counting on the next frame
        bool ready = false;
        switch (e.kind) {
            case WaitKind::Time: ready = now + kTimeEpsilon >= e.resumeAt; break;
            case WaitKind::NextFrame: ready = true; break;
            // The condition is polled once per frame; an empty one counts as met.
            case WaitKind::Until: ready = !e.predicate || e.predicate(); break;
            // End-of-frame waits land here and stay suspended for the other phase.
            default: break;
        }
        if (ready) Resume(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    const long long frame = Time::frameCount();
    // Resume and Start read this to mark waits that begin inside the phase.
    inEndOfFrame_ = true;
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.stopped || e.finished || e.running || !e.hostRef || !e.resume || e.kind != WaitKind::EndOfFrame) continue;
        // A wait begun during this very phase belongs to the next frame's end.
        if (e.registeredAtEndOfFrame && e.registeredFrame >= frame) continue;
        Resume(e);
    }
    --depth_;
    inEndOfFrame_ = false;
    if (depth_ == 0) Compact();
}

std::size_t RoutineScheduler::Count() const {
    // Marked entries can linger until Compact runs, so they are filtered out here.
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->stopped && !e->finished && e->hostRef;
    }));
}

std::size_t RoutineScheduler::CountFor(const Component* host) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->host == host && !e->stopped && !e->finished && e->hostRef;
    }));
}

}  // namespace engine
