#pragma once
#include <cstdint>

namespace engine {

// The one engine-wide generator, seedable so runs and tests repeat.
class Random {
public:
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static void Seed(std::uint64_t seed);
};

}  // namespace engine
