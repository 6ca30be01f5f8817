#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
// The engine's raw output is fixed by the language; the library's distributions are not, so the
// draws below are our own and a seed deals the same boards whatever library the build links.
std::mt19937_64& Gen() {
    static std::mt19937_64 g{0x5EED5EEDull};
    return g;
}

// Uniform in [0, n) for n > 0: raw draws below 2^64 mod n are thrown back, so every remainder is
// equally likely.
std::uint64_t Below(std::uint64_t n) {
    const std::uint64_t reject = (0 - n) % n;  // 2^64 mod n
    for (;;) {
        const std::uint64_t u = Gen()();
        if (u >= reject) return u % n;
    }
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed integer grid so both ends are reachable.
    constexpr std::uint64_t kSteps = (1ull << 24);
    const double t = static_cast<double>(Below(kSteps + 1)) / static_cast<double>(kSteps);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::Value() { return Range(0.0f, 1.0f); }
void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

}  // namespace engine
