#include "levels/SplitIntoLayers.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Utf8.h"

namespace levels {

namespace {
// Past this many words the cut is made greedily: each layer filled in turn up to the limit.
constexpr std::size_t kMostWordsWeighed = 200;

std::vector<std::vector<std::size_t>> Greedy(const std::vector<std::size_t>& letters, std::size_t maxLetters) {
    std::vector<std::vector<std::size_t>> layers;
    std::size_t count = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (layers.empty() || count + letters[i] > maxLetters) {
            layers.emplace_back();
            count = 0;
        }
        layers.back().push_back(i);
        count += letters[i];
    }
    return layers;
}
}  // namespace

std::vector<std::vector<std::size_t>> SplitIntoLayers(const std::vector<std::string>& words, std::size_t maxLetters) {
    const std::size_t n = words.size();
    std::vector<std::size_t> letters;
    for (const std::string& w : words) letters.push_back(engine::Utf8::Length(w));
    if (n == 0) return {};
    if (n > kMostWordsWeighed) return Greedy(letters, maxLetters);

    // best[i][k]: the best cut of words i.. into k layers, as (single-word layers, largest layer).
    using Cost = std::pair<std::size_t, std::size_t>;
    constexpr Cost kNone{std::numeric_limits<std::size_t>::max(), std::numeric_limits<std::size_t>::max()};
    std::vector<std::vector<Cost>> best(n + 1, std::vector<Cost>(n + 1, kNone));
    best[n][0] = {0, 0};
    // A layer of words i..j-1 may be cut when it fits, or is one word on its own.
    auto fits = [&](std::size_t i, std::size_t j, std::size_t sum) { return sum <= maxLetters || j == i + 1; };
    for (std::size_t i = n; i-- > 0;) {
        std::size_t sum = 0;
        for (std::size_t j = i + 1; j <= n; ++j) {
            sum += letters[j - 1];
            if (!fits(i, j, sum)) break;
            for (std::size_t k = 1; k <= n - i; ++k) {
                const Cost& rest = best[j][k - 1];
                if (rest == kNone) continue;
                const Cost here{rest.first + (j == i + 1 ? 1 : 0), std::max(rest.second, sum)};
                best[i][k] = std::min(best[i][k], here);
            }
        }
    }
    std::size_t layersWanted = 1;
    while (best[0][layersWanted] == kNone) ++layersWanted;

    // Walk the cut from the front, taking the longest first layer that keeps the best cost.
    std::vector<std::vector<std::size_t>> layers;
    std::size_t i = 0, k = layersWanted;
    Cost goal = best[0][k];
    std::size_t singlesSoFar = 0, largestSoFar = 0;
    while (i < n) {
        std::size_t sum = 0, cut = 0;
        for (std::size_t j = i + 1; j <= n; ++j) {
            sum += letters[j - 1];
            if (!fits(i, j, sum)) break;
            const Cost& rest = best[j][k - 1];
            if (rest == kNone) continue;
            const Cost total{singlesSoFar + (j == i + 1 ? 1 : 0) + rest.first,
                             std::max({largestSoFar, sum, rest.second})};
            if (total == goal) cut = j;
        }
        std::vector<std::size_t>& layer = layers.emplace_back();
        std::size_t layerLetters = 0;
        for (std::size_t w = i; w < cut; ++w) {
            layer.push_back(w);
            layerLetters += letters[w];
        }
        singlesSoFar += cut == i + 1 ? 1 : 0;
        largestSoFar = std::max(largestSoFar, layerLetters);
        i = cut;
        --k;
    }
    return layers;
}

}  // namespace levels
