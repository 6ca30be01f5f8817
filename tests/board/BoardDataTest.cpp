/*
 * Checks that the board's tile template, arrow direction codes, nested position strings and
 * shipped level positions agree with one another. The first three tests take the template, the
 * codes and the string format on their own. The last walks the shipped levels and compares the
 * decoded cells with the game's own split of words, leaning on the template's neighbour lists and
 * tile order that the first test checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "economy/ArrowDirectionObj.h"
#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "levels/WordHexaCell.h"
#include "board/WordHexaContainer.h"
#include "save/WordData.h"
#include "engine/core/Json.h"
#include "engine/core/Utf8.h"
#include "board/BoardTestScene.h"
#include "save/JsonArray.h"
#include "support/BuildPaths.h"

namespace {

TEST(BoardLayerTemplate, HexColumnsOrderedFromTheCentre) {
    const auto previous = engine::Resources::Root();
    // The resource root is shared state. It is put back before the first ASSERT, which would leave
    // the test early and let later tests load from the wrong place.
    engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
    std::string error;
    auto parsed = LayerTemplateData::Parse(engine::Resources::LoadText(LayerTemplateData::kResource), &error);
    engine::Resources::SetRoot(previous);
    ASSERT_TRUE(parsed) << error;
    const auto& tiles = parsed->tiles;
    ASSERT_GE(tiles.size(), 61u);

    // The width of a flat-topped hexagon runs corner to corner, and its height, the distance to
    // the tile above, is √3/2 of that: a width of 100 gives about 86.6.
    const float spacing = std::sqrt(3.0f) * parsed->tileSize.x / 2;  // centre to centre of flat-topped hexes
    std::set<std::pair<int, int>> coords;
    for (const auto& t : tiles) {
        EXPECT_TRUE(coords.insert({t.x, t.y}).second) << "duplicate grid cell " << t.x << "," << t.y;
        std::set<int> codes;
        for (int n : t.neighbours) {
            const engine::Vec2 d = tiles[n].position - t.position;
            EXPECT_NEAR(d.Length(), spacing, 0.5f) << "tile " << t.index << " neighbour " << n;
            // Each neighbour lies in its own one of the six arrow directions.
            EXPECT_TRUE(codes.insert(ArrowDirectionObj::DirectionCode(engine::Vec3(d / d.Length()))).second);
            // Straight above/below share the column; diagonals are the next column.
            EXPECT_LE(std::abs(tiles[n].x - t.x), 1);
        }
    }
    // Centre-outwards: every prefix is one connected patch, and the centre has all six neighbours.
    EXPECT_EQ(tiles[0].neighbours.size(), 6u);
    // If each tile touches one with a lower index, the first N tiles hang together for any N, by
    // induction from tile 0. The centre is skipped, having nothing before it.
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        bool touchesEarlier = false;
        for (int n : tiles[i].neighbours) touchesEarlier |= n < static_cast<int>(i);
        EXPECT_TRUE(touchesEarlier) << "tile " << i;
    }
}

// A direction, not necessarily of unit length, and the code expected for it.
struct DirectionCase {
    engine::Vec3 d;
    int code;
};

// Pins the thresholds around the vertical as well as the clear diagonals. With y at 1, an x of
// 0.004 still codes as straight (1), while -0.006 already gives 4, the same as (-0.87, 0.5). With
// y at -1, an x of 0.09 still codes as straight (0).
TEST(BoardArrowDirection, CodesFollowTheRoundedHorizontalPart) {
    const DirectionCase cases[] = {
        {{0.004f, 1}, 1},  {{-0.006f, 1}, 4},   {{0.87f, -0.5f}, 2}, {{0, -1}, 0},
        {{0.09f, -1}, 0},  {{0.1f, 1}, 5},      {{-0.87f, -0.5f}, 3}, {{-0.87f, 0.5f}, 4},
        {{0.87f, 0.5f}, 5}, {{-0.004f, -1}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrowDirectionObj::DirectionCode(c.d), c.code) << c.d.x << "," << c.d.y;
}

// Builds a file from the inside out: cells make a word, words a board, boards a layer and layers
// the file. Each step wraps the strings of the one before as JSON text, so quotes are escaped once
// more per level.
TEST(BoardPositionFile, NestedWrappersRoundTrip) {
    const std::vector<WordHexaCell> ay = {{1, 2, "A", "AY", 0}, {1, 3, "Y", "AY", 4}};
    const std::string word = JsonArray::ToJson(ay);
    // Compared as exact text, which fixes the wrapper key, the field order and the absence of
    // spaces.
    EXPECT_EQ(word,
              R"({"private_ad":[{"x":1,"y":2,"letter":"A","keyWord":"AY","letterPosition":0},)"
              R"({"x":1,"y":3,"letter":"Y","keyWord":"AY","letterPosition":4}]})");
    const std::vector<WordHexaCell> el = {{0, 0, "É", "ÉL", 7}, {0, 1, "L", "ÉL", 8}};
    const std::string board = JsonArray::ToJson(std::vector<std::string>{word, JsonArray::ToJson(el)});
    const std::string layer = JsonArray::ToJson(std::vector<std::string>{board});
    const std::string file = JsonArray::ToJson(std::vector<std::string>{layer});
    EXPECT_EQ(JsonArray::ToJson(std::vector<std::string>{}), R"({"private_ad":[]})");

    // Unwrapping takes off one level only, so the layer must come back character for character,
    // still wrapped inside.
    const auto layers = JsonArray::FromJson<std::string>(file);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0], layer);
    // \u escapes read the same as raw UTF-8.
    const std::string escaped = R"({"private_ad":[{"x":0,"y":0,"letter":"\u00c9","keyWord":"\u00c9L","letterPosition":7}]})";
    EXPECT_EQ(JsonArray::FromJson<WordHexaCell>(escaped).front(), el.front());

    // The last value is the completed flag, which decides whether ReadBoard leaves a word's cells
    // out.
    WordData found{"AY", 0, "", true};
    WordData open{"ÉL", 0, "", false};
    std::vector<std::string> boards;
    const auto cells = WordHexaContainer::ReadBoard(layer, {&found, &open}, 0, &boards);
    EXPECT_EQ(boards.size(), 1u);
    EXPECT_EQ(cells, el);  // the found word's cells are left out, the others keep file order
    // The container is given pointers, so changing the flag here is enough: both words now count,
    // two cells each, making four.
    found.completed = false;
    EXPECT_EQ(WordHexaContainer::ReadBoard(layer, {&found, &open}, 0).size(), 4u);
    // The layer holds one board, so index 1 is past the end and must give an empty result, not a
    // failure.
    EXPECT_TRUE(WordHexaContainer::ReadBoard(layer, {&found, &open}, 1).empty());
}

// Every shipped level: one layer string per layer of the game's own split, ten boards each, every
// word a chain of neighbouring tiles starting in the layer's first N tiles, no tile used twice.
class BoardShippedPositions : public BoardSceneFixture {};

TEST_F(BoardShippedPositions, EveryLevelIsTraceable) {
    Build(GameAssets());
    const LayerTemplateData& tpl = LayerTemplateData::Get();
    // Turns a cell's grid coordinates into its tile index, which the checks below compare and look
    // up neighbours with.
    std::map<std::pair<int, int>, int> tileAt;
    for (const auto& t : tpl.tiles) tileAt[{t.x, t.y}] = t.index;
    // Each tile's ring round the centre tile; a board keeps to the fewest rings that hold its
    // letters, or one more.
    std::vector<int> ring(tpl.tiles.size(), -1);
    // Breadth-first search from the centre, with -1 for a tile not reached yet. The queue is first
    // in, first out, so a tile's first visit is by the shortest way and its ring is never revised.
    ring[0] = 0;
    for (std::vector<int> queue{0}; !queue.empty();) {
        const int t = queue.front();
        queue.erase(queue.begin());
        for (const int n : tpl.tiles[t].neighbours)
            if (ring[n] < 0) ring[n] = ring[t] + 1, queue.push_back(n);
    }
    // Finds the first ring r whose disc holds the letters and returns r + 1, the one ring of
    // leeway. One letter fits on the centre and gives 1; seven fill the centre and its six
    // neighbours and give 2; eight give 3. The loop has no upper bound, so the template must have
    // at least as many tiles as there are letters.
    auto ringsFor = [&](std::size_t letters) {
        for (int r = 0;; ++r)
            if (static_cast<std::size_t>(std::count_if(ring.begin(), ring.end(), [&](int x) { return x <= r; })) >= letters)
                return r + 1;
    };
    // Pins the number of shipped levels; adding or removing one means changing it here.
    ASSERT_EQ(game->GetAllLevel().size(), 200u);
    for (std::size_t level = 0; level < game->GetAllLevel().size(); ++level) {
        // The level has to be selected and loaded before its data and word split are read below.
        game->SetCurrentLevelData(static_cast<int>(level));
        game->LoadLayerLevelData();
        const LevelData* data = game->GetCurrentLevelData();
        // Files are named by the level's own ID, not by its index in the list.
        const auto file = engine::Resources::TryLoadText("LevelPosition/" + std::to_string(data->ID) + "_Position");
        ASSERT_TRUE(file) << "level " << data->ID;
        LevelPositionCodec::Error error;
        const auto decoded = LevelPositionCodec::Decode(*file, &error);
        ASSERT_TRUE(decoded) << "level " << data->ID << ": " << error.ToString();
        const LevelPositionCodec::Level& layers = *decoded;
        const auto& split = game->GetAllWordsInLevel();
        // Fatal, unlike the EXPECT checks below, because the loops index the split with the file's
        // positions. The same goes for the board and word counts.
        ASSERT_EQ(layers.size(), split.size()) << "level " << data->ID;
        for (std::size_t li = 0; li < layers.size(); ++li) {
            const auto& boards = layers[li];
            ASSERT_EQ(boards.size(), static_cast<std::size_t>(game->TOTAL_SHUFFLE_GIRD_ONE_LEVEL));
            std::size_t letters = 0;
            // Counts letters, not bytes: "ÉL" is 2 letters but 3 bytes in UTF-8. The words of a
            // layer share one board without sharing tiles, so their letters are added up.
            for (const WordData* w : split[li]) letters += engine::Utf8::Length(w->word);
            for (std::size_t b = 0; b < boards.size(); ++b) {
                const auto& words = boards[b];
                ASSERT_EQ(words.size(), split[li].size());
                // Fresh for each board: a tile may serve again on another board, but not for two
                // letters of the same one.
                std::set<int> used;
                for (std::size_t wi = 0; wi < words.size(); ++wi) {
                    const auto& cells = words[wi];
                    // Words are matched by position, so the file must list them in the order of
                    // the game's split.
                    const std::string& word = split[li][wi]->word;
                    const auto letterList = engine::Utf8::Letters(word);
                    ASSERT_EQ(cells.size(), letterList.size()) << word;
                    int previous = -1;
                    for (std::size_t k = 0; k < cells.size(); ++k) {
                        auto at = tileAt.find({cells[k].x, cells[k].y});
                        // Fatal because the iterator is read right below, and a cell outside the
                        // template has no tile.
                        ASSERT_NE(at, tileAt.end()) << word;
                        EXPECT_EQ(cells[k].letter, letterList[k]);
                        EXPECT_EQ(cells[k].keyWord, word);
                        // The stored letterPosition is the template's tile index, so it has to
                        // agree with the cell's x and y.
                        EXPECT_EQ(cells[k].letterPosition, at->second);
                        EXPECT_TRUE(used.insert(at->second).second) << "tile reused in level " << data->ID;
                        EXPECT_LE(ring[at->second], ringsFor(letters)) << word;
                        // The first letter has no predecessor, and previous is still -1 then. From
                        // the second on, the tile must be a listed neighbour of the last one, so
                        // that the word can be traced in one stroke.
                        if (k > 0) {
                            const auto& nb = tpl.tiles[previous].neighbours;
                            EXPECT_NE(std::find(nb.begin(), nb.end(), at->second), nb.end()) << word;
                        }
                        previous = at->second;
                    }
                }
            }
        }
    }
}

}  // namespace
