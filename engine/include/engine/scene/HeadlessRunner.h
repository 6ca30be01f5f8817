#pragma once
#include <functional>

namespace engine {

class Scene;

// Drives a scene with no window and no audio: every frame is exactly 1/60 s of real time.
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    explicit HeadlessRunner(Scene& scene) : scene_(scene) {}
    void RunFrames(long frames);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(float seconds);
    // Runs until the predicate holds or maxFrames pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, long maxFrames);
    long framesRun() const { return frames_; }

private:
    Scene& scene_;
    long frames_ = 0;
};

}  // namespace engine
