#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace levels {

// Letters a board layer holds at most.
constexpr std::size_t kMaxLettersInLayer = 25;

// The level's words cut into board layers, in word order: a word that would take its layer past
// `maxLetters` letters opens the next layer. Each layer lists indexes into `words`. A word longer
// than the limit stands in a layer of its own (after an empty one when it comes first), as the game
// has always split.
std::vector<std::vector<std::size_t>> SplitIntoLayers(const std::vector<std::string>& words,
                                                      std::size_t maxLetters = kMaxLettersInLayer);

}  // namespace levels
