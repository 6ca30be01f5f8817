#pragma once
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// List helpers of the authoring tool.
class ListExtensions {
public:
    // In-place Fisher-Yates shuffle. Draws from the engine's generator, so a seeded run repeats.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int k = static_cast<int>(list.size()); k > 1;) {
            const int r = engine::Random::Range(0, k);  // 0 .. k-1
            --k;
            std::swap(list[static_cast<std::size_t>(r)], list[static_cast<std::size_t>(k)]);
        }
    }
};
