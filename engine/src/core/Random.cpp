/*
 * Draws numbers from one shared generator with a fixed initial seed, so the same build making the
 * same calls gets the same sequence until Seed changes it.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g{0x5EED5EEDull};
    return g;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed integer grid so both ends are reachable.
    constexpr std::uint64_t kSteps = (1ull << 24);
    std::uniform_int_distribution<std::uint64_t> d(0, kSteps);
    const double t = static_cast<double>(d(Gen())) / static_cast<double>(kSteps);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::Value() { return Range(0.0f, 1.0f); }
void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

}  // namespace engine
