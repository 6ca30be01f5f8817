/*
 * Steps a scene with a fixed time per frame, stopping early once quit is requested.
 */
#include "engine/scene/HeadlessRunner.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/scene/Scene.h"

namespace engine {

void HeadlessRunner::RunFrames(long frames) {
    for (long i = 0; i < frames && !Application::QuitRequested(); ++i) {
        scene_.Frame(kFrameTime);
        ++frames_;
    }
}

void HeadlessRunner::RunSeconds(float seconds) {
    // Rounds up to whole frames; the small slack keeps a quotient like 60.00001 from costing a
    // 61st frame.
    RunFrames(static_cast<long>(std::ceil(seconds / kFrameTime - 1e-4)));
}

// The condition is checked before each frame and once after the last.
bool HeadlessRunner::RunUntil(const std::function<bool()>& done, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (Application::QuitRequested()) return false;
        scene_.Frame(kFrameTime);
        ++frames_;
    }
    return done();
}

}  // namespace engine
