/*
 * Keeps the frame clock: BeginFrame advances scaled and unscaled time, and the getters read the
 * result until the next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0;
    long long frames = 0;
    bool inFixed = false;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

// Inside a fixed step the same call returns the fixed length, so code reading deltaTime works in
// both kinds of update.
float Time::deltaTime() { return S().inFixed ? fixedDeltaTime : S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
double Time::time() { return S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
float Time::timeScale() { return S().scale; }
// A negative scale becomes 0, which pauses scaled time.
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
long long Time::frameCount() { return S().frames; }

void Time::BeginFrame(float unscaledDelta) {
    auto& s = S();
    s.unscaledDelta = unscaledDelta;
    // A frame of 0.02 at scale 0.5 adds 0.01 to time and 0.02 to unscaledTime.
    s.delta = unscaledDelta * s.scale;
    s.time += s.delta;
    s.unscaledTime += unscaledDelta;
    ++s.frames;
}

void Time::SetInFixedStep(bool inFixed) { S().inFixed = inFixed; }
void Time::Reset() { S() = TimeState{}; }

}  // namespace engine
