#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/SplitIntoLayers.h"

namespace {

using Layers = std::vector<std::vector<std::size_t>>;

// Letters are counted as code points and the order of the words is kept; a level takes as few
// layers as its words allow, no layer is left holding one word where another cut avoids it, and the
// layers come out alike rather than full ones and a scrap.
TEST(SplitIntoLayers, CutsAsFewLayersAsCanBeAlikeAndNeverOneWordAlone) {
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::size_t limit;
        Layers expected;
    } cases[] = {
        {"no words", {}, 25, {}},
        {"exactly full", {"ABCDE", "FGHIJ"}, 10, {{0, 1}}},
        {"one past: the smaller largest layer", {"ABCDE", "FGHIJ", "K"}, 10, {{0}, {1, 2}}},
        {"a short word does not jump back", {"ABCDEFGH", "IJK", "L"}, 10, {{0}, {1, 2}}},
        {"code points, not bytes", {"ÇÖĞÜŞ", "İIÇÖĞ"}, 10, {{0, 1}}},
        {"a word past the limit stands alone", {"ABCDEFGHIJK", "L"}, 10, {{0}, {1}}},
        {"no word left over", {"ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDE", "X"}, levels::kMaxLettersInLayer, {{0, 1}, {2, 3}}},
        {"alike, not full and a scrap", {"ABCDE", "ABCDE", "ABCDE", "ABCDE", "ABCDE", "A"}, 25, {{0, 1, 2}, {3, 4, 5}}},
        {"three alike", {"ABCDEFG", "ABCDEFG", "ABCDEFG", "ABCDEFG", "ABCDEFG", "ABCDEFG", "ABCDEFG", "ABCDEFG", "ABCDEFG"},
         25, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}},
        {"ties go to the earlier layer", {"ABCD", "ABCD", "ABCD", "ABCD", "ABCD"}, 12, {{0, 1, 2}, {3, 4}}},
        {"a lone word only where no cut avoids it", {"ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ"}, 25, {{0, 1}, {2}}},
    };
    for (const auto& c : cases) EXPECT_EQ(levels::SplitIntoLayers(c.words, c.limit), c.expected) << c.name;
}

// Long lists are cut greedily, so a huge word list cannot make the cut slow.
TEST(SplitIntoLayers, AVeryLongListIsFilledLayerByLayer) {
    const std::vector<std::string> words(1000, "ABCDE");
    const Layers layers = levels::SplitIntoLayers(words, 25);
    ASSERT_EQ(layers.size(), 200u);
    for (const auto& layer : layers) EXPECT_EQ(layer.size(), 5u);
    EXPECT_EQ(layers.back().back(), 999u);
}

}  // namespace
