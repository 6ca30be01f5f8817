#pragma once
// Deferred routines: C++20 coroutines hosted by a component and resumed by the frame loop.
//
//   Routine Blink(Ref<Image> img) {           // take parameters by value: the routine outlives the caller
//       co_await Wait(0.5f);                   // seconds of scaled time
//       co_await NextFrame();
//       co_await EndOfFrame();
//       co_await Until([&] { return done; });
//       co_await OtherRoutine();               // nested routine, resumed when it ends
//   }
//   component.StartRoutine(Blink(img));
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

// Where a finished routine hands control: its awaiting parent, unless the routine was stopped.
std::coroutine_handle<> ContinueAfter(std::coroutine_handle<> continuation) noexcept;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                return ContinueAfter(h.promise().continuation);
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it as a child; the parent resumes when the child ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Awaitables. They may only be awaited inside a routine started with Component::StartRoutine.
struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {seconds}; }
inline NextFrameAwaiter NextFrame() { return {}; }
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
inline UntilAwaiter Until(std::function<bool()> predicate) { return {std::move(predicate)}; }

// Identifies one started routine, for StopRoutine. Empty when the start was refused.
class RoutineId {
public:
    RoutineId() = default;
    explicit RoutineId(unsigned long long v) : value_(v) {}
    explicit operator bool() const { return value_ != 0; }
    unsigned long long value() const { return value_; }
    bool operator==(const RoutineId&) const = default;

private:
    unsigned long long value_ = 0;
};

}  // namespace engine
