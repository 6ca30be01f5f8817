#pragma once
#include <functional>

#include "ui/ScreenNotice.h"

namespace engine {
class Scene;
}  // namespace engine

// The rewarded video as the reward buttons use it, through the ads service.
class RewardedVideo {
public:
    // Whether the ads service is in the scene at all (a build without ads has none).
    static bool ServicePresent();
    // Shows the video with `reward` to run once it is earned, and says true. With no video loaded
    // (or no ads service) nothing is shown, the player is told so, and it says false.
    static bool Show(engine::Scene& scene, std::function<void()> reward);
};
