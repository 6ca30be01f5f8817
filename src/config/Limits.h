#pragma once

namespace config {

// Ranges shared by many settings.
struct Limits {
    // Gold and booster counts stay below this, so adding a reward to them cannot overflow.
    static constexpr int kMaxCount = 1'000'000'000;
    // One price or reward in gold.
    static constexpr int kMaxGold = 1'000'000;
    // Device pixels, canvas units and seconds of an ad.
    static constexpr int kMaxPixels = 16384;
    static constexpr float kMaxCanvas = 4096;
    static constexpr float kMaxSeconds = 600;
};

}  // namespace config
