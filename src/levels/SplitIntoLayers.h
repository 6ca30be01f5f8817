#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace levels {

// Letters a board layer holds at most.
constexpr std::size_t kMaxLettersInLayer = 25;

// The level's words cut into board layers, in word order, each of at most `maxLetters` letters: as
// few layers as the words allow, then as few layers of a single word as can be, then the largest
// layer as small as can be (so layers come out alike, not one full and a word left over), and
// among cuts still alike, the earlier layers the larger. Each layer lists indexes into `words`. A
// word longer than the limit stands in a layer of its own.
std::vector<std::vector<std::size_t>> SplitIntoLayers(const std::vector<std::string>& words,
                                                      std::size_t maxLetters = kMaxLettersInLayer);

}  // namespace levels
