/*
 * Exercises the word hint panel from word list to letter positions on screen. The parameterised
 * cases call the static SplitRows directly, without a scene. The other tests go through the
 * fixture's panel: GetWordHintLayer turns a word list into a layer of row objects and slots, and
 * the assertions then read the slots and their tiles. Layers built in one test add up in the
 * panel's row count and layer list until Reset. Tests that read positions or animation advance
 * frames first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "hints/HintSceneFixture.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintTile.h"
#include "hints/WordHintTileManager.h"

using Rows = std::vector<std::vector<std::string>>;

struct SplitCase {
    const char* name;
    std::vector<std::string> words;
    Rows rows;
};
// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// SplitCase; failures then print the case name.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitRowsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRowsTest, WordsKeepTheirOrderAndRowsHoldAtMostFourteenLetters) {
    EXPECT_EQ(WordHintTileManager::SplitRows(GetParam().words), GetParam().rows);
}

// Rows fill greedily, counting letters only. 5 + 5 + 4 = 14 still fits, while 5 + 5 + 5 = 15
// pushes the third word down. A word of 16 letters exceeds the limit but is kept whole on its own
// row. In NoMovingBack, CC would fit beside AAA, but 3 + 12 = 15 has already closed that row, and
// going back would break word order.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitRowsTest,
    ::testing::Values(
        SplitCase{"FourteenShareOneRow", {"AAAAA", "BBBBB", "CCCC"}, {{"AAAAA", "BBBBB", "CCCC"}}},
        SplitCase{"FifteenSplit", {"AAAAA", "BBBBB", "CCCCC"}, {{"AAAAA", "BBBBB"}, {"CCCCC"}}},
        SplitCase{"LongWordAlone", {"AAAAAAAAAAAAAAAA", "BB"}, {{"AAAAAAAAAAAAAAAA"}, {"BB"}}},
        SplitCase{"NoMovingBack", {"AAA", "BBBBBBBBBBBB", "CC"}, {{"AAA"}, {"BBBBBBBBBBBB", "CC"}}},
        SplitCase{"OneWord", {"AB"}, {{"AB"}}},
        // Letters are code points: seven two-byte letters count as seven.
        SplitCase{"TurkishLettersCountOnce", {"ÇÖĞÜŞİI", "ÇÖĞÜŞİI"}, {{"ÇÖĞÜŞİI", "ÇÖĞÜŞİI"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class WordHintTileManagerTest : public HintSceneFixture {
protected:
    WordHintTileManager& panel() { return *area.hints; }
    static std::vector<bool> Revealed(const WordHintContainer& slot) {
        std::vector<bool> out;
        for (auto& t : slot.wordHintTilesInGame) out.push_back(t->Show());
        return out;
    }
    // Joins the tile texts in order, so a letter of several bytes such as İ must sit whole in its
    // own tile for the result to match.
    static std::string Letters(const WordHintContainer& slot) {
        std::string out;
        for (auto& t : slot.wordHintTilesInGame) out += t->hintText->text;
        return out;
    }
};

TEST_F(WordHintTileManagerTest, SlotsShowHintPrefixesAndFoundWordsInFull) {
    // The number is how many leading letters are already revealed, and the flag marks a found
    // word. ARMUT has 0 hints yet must show all five letters, because being found overrides the
    // count.
    std::vector<WordData> words = {Word("ELMA", 2), Word("ARMUT", 0, true), Word("KİRAZ"), Word("ÜZÜM", 4)};
    auto layer = panel().GetWordHintLayer(Pointers(words));

    ASSERT_EQ(layer->rowObjs.size(), 2u);  // 4 + 5 + 5 = 14, then ÜZÜM
    ASSERT_EQ(layer->wordHintContainersInGame.size(), 4u);
    WordHintContainer& elma = *layer->wordHintContainersInGame[0];
    WordHintContainer& armut = *layer->wordHintContainersInGame[1];
    WordHintContainer& kiraz = *layer->wordHintContainersInGame[2];
    WordHintContainer& uzum = *layer->wordHintContainersInGame[3];

    EXPECT_EQ(elma.GetWordFull(), "ELMA");
    EXPECT_EQ(Revealed(elma), (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(elma.ShowFullWord());
    EXPECT_TRUE(armut.complete);
    EXPECT_EQ(Revealed(armut), std::vector<bool>(5, true));
    EXPECT_EQ(Letters(kiraz), "KİRAZ");
    EXPECT_EQ(kiraz.TotalWordHintTilesInGame(), 5);
    EXPECT_EQ(Revealed(kiraz), std::vector<bool>(5, false));
    EXPECT_TRUE(uzum.ShowFullWord());  // every letter revealed by hints
    // Full display and completion are separate states: 4 hints on 4 letters uncover ÜZÜM, but only
    // a found word counts as complete.
    EXPECT_FALSE(uzum.complete);

    // Slots belong to their rows in word order; the width follows the letter count.
    EXPECT_EQ(&elma.gameObject().parent()->rect(), &layer->rowObjs[0]->rect());
    EXPECT_EQ(uzum.gameObject().parent(), layer->rowObjs[1].get());
    // Each letter brings one spacing, the last included, so a slot of five letters is five tiles
    // and five spacings wide, not four.
    const float perLetter = WordHintTileManager::SIZE_WORD_HINT_TILE + elma.horizontal->spacing;
    EXPECT_FLOAT_EQ(kiraz.rectT->size().x, 5 * perLetter);
    EXPECT_FLOAT_EQ(elma.rectT->size().x, 4 * perLetter);

    // ELMA has indexes 0 to 3, so 4 is the first one out of range: the lookup answers null and
    // CanShowHint answers false.
    EXPECT_EQ(elma.GetWordHintTile(3), elma.wordHintTilesInGame[3].get());
    EXPECT_EQ(elma.GetWordHintTile(4), nullptr);
    EXPECT_TRUE(elma.CanShowHint(3));
    EXPECT_FALSE(elma.CanShowHint(4));
}

TEST_F(WordHintTileManagerTest, RowsArePooledAcrossLevelsAndSlotsAreNot) {
    // 8 + 8 = 16 letters need two rows, and CC starts a row of its own in the next layer, which
    // gives the 3 rows counted below.
    std::vector<WordData> layer1 = {Word("AAAAAAAA"), Word("BBBBBBBB")};
    std::vector<WordData> layer0 = {Word("CC")};
    auto first = panel().GetWordHintLayer(Pointers(layer1));
    auto second = panel().GetWordHintLayer(Pointers(layer0));
    EXPECT_EQ(panel().countRowsInLevel, 3);
    ASSERT_EQ(panel().wordHintLayers.size(), 2u);
    EXPECT_EQ(panel().wordHintLayers[0], first);
    panel().SetCurrentWordHintLayer(1);
    EXPECT_EQ(panel().currentWordHintLayer, second);

    first->VisibleRow(false);
    for (auto& row : first->rowObjs) EXPECT_FALSE(row->activeSelf());
    EXPECT_TRUE(second->rowObjs[0]->activeSelf());

    // This reference turns false once the slot is destroyed. The raw row pointer below stays
    // usable because Reset only deactivates rows and keeps them in the pool.
    engine::Ref<WordHintContainer> oldSlot = first->wordHintContainersInGame[0];
    engine::GameObject* firstRow = first->rowObjs[0].get();
    panel().Reset();
    EXPECT_EQ(panel().countRowsInLevel, 0);
    EXPECT_TRUE(panel().wordHintLayers.empty());
    for (auto& row : panel().rowsContainer) EXPECT_FALSE(row->activeSelf());
    Frames(1);
    EXPECT_FALSE(oldSlot);  // slots live for one level

    // Six letters need one row, so the pool hands back its first row and stays at 3. A slot left
    // over from the earlier level would raise the child count above 2.
    std::vector<WordData> next = {Word("DDD"), Word("EEE")};
    auto again = panel().GetWordHintLayer(Pointers(next));
    EXPECT_EQ(again->rowObjs[0].get(), firstRow);
    EXPECT_TRUE(firstRow->activeSelf());
    EXPECT_EQ(panel().rowsContainer.size(), 3u);
    EXPECT_EQ(firstRow->childCount(), 2u);  // only this level's slots
}

TEST_F(WordHintTileManagerTest, ShowHintRevealsTheLetterWithAPulse) {
    std::vector<WordData> words = {Word("KALEM")};
    auto layer = panel().GetWordHintLayer(Pointers(words));
    WordHintContainer& slot = *layer->wordHintContainersInGame[0];
    WordHintTile& tile = *slot.GetWordHintTile(2);
    Frames(1);

    // A single hint uncovers just its own index, leaving letters 0 and 1 hidden, unlike the
    // leading count a word starts with.
    slot.ShowHint(2);
    EXPECT_TRUE(engine::Log::Contains("Show Hint"));
    EXPECT_EQ(Revealed(slot), (std::vector<bool>{false, false, true, false, false}));
    // The scale is sampled near its peak at 0.31 s, then at about 0.71 s, when it must be back to
    // normal.
    Seconds(0.31f);
    EXPECT_NEAR(tile.rectText->localScale.x, 1.35f, 0.02f);
    EXPECT_NEAR(tile.rectText->localScale.y, 1.35f, 0.02f);
    Seconds(0.4f);
    EXPECT_NEAR(tile.rectText->localScale.x, 1.0f, 0.02f);
}

// Board tiles fly to these positions, so the layout must really put letters where they read.
TEST_F(WordHintTileManagerTest, LettersAreLaidOutInReadingOrderInsideThePanel) {
    std::vector<WordData> words = {Word("ELMA"), Word("ARMUT"), Word("KİRAZ"), Word("ÜZÜM")};
    auto layer = panel().GetWordHintLayer(Pointers(words));
    Frames(1);

    const auto corners = area.hintPanel->rect().GetWorldCorners();  // bl, tl, tr, br
    // Carried over from slot to slot without a reset, so each word must also start to the right of
    // the previous one.
    float lastX = -1e9f;
    float rowY = 0;
    for (int s = 0; s < 3; ++s) {  // the first row
        WordHintContainer& slot = *layer->wordHintContainersInGame[s];
        for (int i = 0; i < slot.TotalWordHintTilesInGame(); ++i) {
            const engine::Vec3 p = slot.GetPositionWordHintTile(i);
            EXPECT_GT(p.x, lastX) << "slot " << s << " letter " << i;
            lastX = p.x;
            if (s == 0 && i == 0) rowY = p.y;
            EXPECT_NEAR(p.y, rowY, 1e-4f);
            EXPECT_GT(p.x, corners[0].x);
            EXPECT_LT(p.x, corners[2].x);
            EXPECT_GT(p.y, corners[0].y);
            EXPECT_LT(p.y, corners[1].y);
        }
    }
    const engine::Vec3 second = layer->wordHintContainersInGame[3]->GetPositionWordHintTile(0);
    // World y grows upwards, so the second row has the smaller value.
    EXPECT_LT(second.y, rowY);
    EXPECT_GT(second.y, corners[0].y);
}
