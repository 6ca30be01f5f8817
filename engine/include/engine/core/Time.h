#pragma once

namespace engine {

// Frame time. The frame loop advances it; game code only reads it.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    static float deltaTime();          // scaled, seconds
    static float unscaledDeltaTime();  // seconds
    static double time();              // scaled seconds since start
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();

    // Called by the frame loop at the start of a frame.
    static void BeginFrame(float unscaledDelta);
    // Called around each fixed step so FixedUpdate code reading deltaTime sees the step.
    static void SetInFixedStep(bool inFixed);
    static void Reset();
};

}  // namespace engine
