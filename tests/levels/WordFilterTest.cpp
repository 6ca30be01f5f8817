#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/LayerTemplateData.h"
#include "levels/WordFilter.h"
#include "support/BuildPaths.h"

namespace {

LayerTemplateData ShippedTemplate() {
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_ASSETS) / "board/layer_template.json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = LayerTemplateData::Parse(ss.str());
    EXPECT_TRUE(parsed);
    return parsed ? *parsed : LayerTemplateData{};
}

// On the shipped template tiles 0, 1 and 2 are mutual neighbours and tile 8 touches 1 and 2 but not 0.
TEST(WordFilter, FindsAWordOnlyAlongNeighbouringTilesEachUsedOnce) {
    const LayerTemplateData tmpl = ShippedTemplate();
    const std::map<int, std::string> board{{0, "A"}, {1, "N"}, {2, "O"}, {8, "T"}};
    const struct {
        const char* list;
        std::vector<std::string> answers;
        std::optional<std::string> found;
    } cases[] = {
        {"ant\n", {}, "ant"},
        {"TAN\n", {}, std::nullopt},             // T and A are not neighbours
        {"nan\n", {}, std::nullopt},             // one N, needed twice
        {"onto\n", {}, std::nullopt},            // O's tile again
        {"zed\nnot\n", {}, "not"},               // the first listed word that can be traced
        {"ant\n", {"PLANTS"}, std::nullopt},     // inside an answer
        {"ant\n", {"TNAX"}, std::nullopt},       // inside an answer, backwards
        {"ant\n", {"TAN"}, "ant"},               // other letters: no exemption
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordFilter(c.list).FirstTraceable(tmpl, board, c.answers), c.found) << c.list;
}

TEST(WordFilter, ReadsOneWordALineWithoutCaseCommentsOrBlankLines) {
    const WordFilter filter("# a comment\n\n  Ant \nANT\r\nbee");
    EXPECT_EQ(filter.Size(), 2u);
    const LayerTemplateData tmpl = ShippedTemplate();
    EXPECT_EQ(filter.FirstTraceable(tmpl, {{0, "a"}, {1, "n"}, {2, "t"}}), "Ant");
    EXPECT_EQ(filter.FirstTraceable(tmpl, {{0, "B"}, {1, "E"}, {2, "E"}}), "bee");
    EXPECT_TRUE(WordFilter("").Empty());
}

}  // namespace
