#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/SplitIntoLayers.h"

namespace {

using Layers = std::vector<std::vector<std::size_t>>;

// Letters are counted as code points, a word that would pass the limit opens the next layer, and
// the order of the words is kept.
TEST(SplitIntoLayers, FillsLayersInWordOrderUpToTheLimit) {
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::size_t limit;
        Layers expected;
    } cases[] = {
        {"no words", {}, 25, {}},
        {"exactly full", {"ABCDE", "FGHIJ"}, 10, {{0, 1}}},
        {"one past", {"ABCDE", "FGHIJ", "K"}, 10, {{0, 1}, {2}}},
        {"a short word does not jump back", {"ABCDEFGH", "IJK", "L"}, 10, {{0}, {1, 2}}},
        {"code points, not bytes", {"ÇÖĞÜŞ", "İIÇÖĞ"}, 10, {{0, 1}}},
        {"a word past the limit stands alone, after an empty layer when first", {"ABCDEFGHIJK", "L"}, 10, {{}, {0}, {1}}},
        {"the shipped limit", {"ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDE", "X"}, levels::kMaxLettersInLayer, {{0, 1, 2}, {3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(levels::SplitIntoLayers(c.words, c.limit), c.expected) << c.name;
}

}  // namespace
