/*
 * Checks the booster that reveals one hint letter: which word receives it, where the stored
 * pointer moves, and what is saved. Play puts the given words on a single board layer and shows
 * them in the hint panel. A test then sets the pointer, uses the booster and compares the hintShow
 * of the words, the visible tiles and the stored text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "model/LevelData.h"
#include "engine/storage/KeyValueStore.h"
#include "hints/HintSceneFixture.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintTile.h"
#include "hints/WordHintTileManager.h"

// The hint-letter booster on a board layer whose words are the current level's.
class HintBoosterTest : public HintSceneFixture {
protected:
    // The words must be in the level before Pointers takes their addresses, because the layer
    // refers to them in place. The parts are linked again since SetUp linked them without a board,
    // and the panel's layer is built before index 0 is made current.
    void Play(std::vector<WordData> words) {
        level.ID = 7;
        level.wordsInLevel = std::move(words);
        game->Session().SetCurrentLevel(&level);
        board = canvas->CreateChild("Board")->AddComponent<WordHexaContainerManager>();
        layer = board->gameObject().CreateChild("Layer")->AddComponent<WordHexaContainer>();
        layer->wordDatas = Pointers(level.wordsInLevel);
        board->currentWordHexaLayer = layer;
        LinkPlayParts({game, board, area.hints, area.selected, nullptr});
        panel().GetWordHintLayer(layer->wordDatas);
        panel().SetCurrentWordHintLayer(0);
        Frames(1);
    }
    WordHintTileManager& panel() { return *area.hints; }
    // A reference into the profile, so tests can both set the position and read it.
    int& pointer() { return game->GetDataInGame().wordHintTileShowPosition; }
    std::vector<int> HintShows() const {
        std::vector<int> out;
        for (const auto& w : level.wordsInLevel) out.push_back(w.hintShow);
        return out;
    }
    std::vector<bool> Revealed(int slot) {
        std::vector<bool> out;
        for (auto& t : panel().currentWordHintLayer->wordHintContainersInGame[slot]->wordHintTilesInGame)
            out.push_back(t->Show());
        return out;
    }

    LevelData level;
    WordHexaContainerManager* board = nullptr;
    WordHexaContainer* layer = nullptr;
};

TEST_F(HintBoosterTest, SkipsFoundWordsRevealsTheNextLetterAndSavesBoth) {
    // From position 0, ELMA is passed over as found; ARMUT already shows one letter, so its second
    // is revealed and the pointer moves from index 1 to 2.
    Play({Word("ELMA", 0, true), Word("ARMUT", 1), Word("KİRAZ")});
    pointer() = 0;

    EXPECT_TRUE(panel().BoosterWordHintTile());
    EXPECT_EQ(HintShows(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Revealed(1), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(pointer(), 2);  // one past the word that took the letter

    const std::string saved = engine::Prefs::GetString(level.FoundWordsKey());
    EXPECT_NE(saved.find("\"word\":\"ARMUT\",\"hintShow\":2"), std::string::npos) << saved;
    EXPECT_NE(engine::Prefs::GetString("Data").find("\"wordHintTileShowPosition\":2"), std::string::npos);
}

TEST_F(HintBoosterTest, ThePointerCyclesThroughTheLayerAndWraps) {
    // CD starts with both letters shown. The first use gives AB a letter and leaves the pointer at
    // 1; the second skips CD, serves EFG and wraps from 3 to 0.
    Play({Word("AB"), Word("CD", 2), Word("EFG")});
    pointer() = 0;
    std::vector<int> pointers;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(panel().BoosterWordHintTile());
        pointers.push_back(pointer());
    }
    // AB, EFG, AB, EFG: the fully revealed CD is passed over and the pointer wraps after the last word.
    EXPECT_EQ(pointers, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(HintShows(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Revealed(2), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(panel().CanShowHint(0));
    EXPECT_TRUE(panel().CanShowHint(2));
    // False while EFG still hides a letter; the next test gets true with one word found and the
    // other fully revealed.
    EXPECT_FALSE(panel().ShowFullWord());
}

TEST_F(HintBoosterTest, NothingLeftToRevealChangesNothing) {
    Play({Word("AB", 0, true), Word("CD", 2)});
    // Not 0, so a pointer wrongly reset or moved on would be noticed.
    pointer() = 1;
    EXPECT_TRUE(panel().ShowFullWord());
    EXPECT_FALSE(panel().BoosterWordHintTile());
    EXPECT_EQ(pointer(), 1);
    EXPECT_EQ(HintShows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(engine::Prefs::GetString(level.FoundWordsKey()), "");
}

TEST_F(HintBoosterTest, NoCurrentLayerMeansNoHint) {
    Play({Word("AB")});
    // The board itself stays linked; only its current layer is taken away, and even an unrevealed
    // word then gets no hint.
    board->currentWordHexaLayer = nullptr;
    EXPECT_FALSE(panel().CanShowHint(0));
    EXPECT_FALSE(panel().BoosterWordHintTile());
    EXPECT_EQ(HintShows(), (std::vector<int>{0}));
}
