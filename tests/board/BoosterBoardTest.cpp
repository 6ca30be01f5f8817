#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestScene.h"
#include "board/BoosterManager.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintLayer.h"
#include "hints/WordHintTile.h"

namespace {

// Boosters on the fixture board: level 1 has three layers (CAT, TOP, COT and DOLPHINS first), level
// 2 one layer of CAT, CATER and DOG.
class BoosterBoardTest : public BoardSceneFixture {
protected:
    void Open(int level) {
        Build(FixtureAssets());
        boosters = game->boosterManager.get();
        game->PlayGameSelectedLevel(level);
        ASSERT_TRUE(WaitForPlay());
        DataInGame& d = game->GetDataInGame();
        d.gold = 500;
        d.boosterWordHintTile = d.boosterShowFullWord = d.boosterShuffle = 2;
    }
    bool Found(const std::string& word) const {
        for (const WordData& w : game->GetCurrentLevelData()->wordsInLevel)
            if (w.word == word) return w.completed;
        return false;
    }
    std::vector<bool> SlotShows(const std::string& word) {
        std::vector<bool> out;
        for (const auto& slot : Layer()->wordHintLayer->wordHintContainersInGame)
            if (slot->GetWordFull() == word)
                for (const auto& tile : slot->wordHintTilesInGame) out.push_back(tile->Show());
        return out;
    }
    // Gold and the three owned counts.
    std::vector<int> Account() const {
        const DataInGame& d = game->GetDataInGame();
        return {d.gold, d.boosterWordHintTile, d.boosterShowFullWord, d.boosterShuffle};
    }
    void PressAll() {
        boosters->OnEventBoosterWordHintTile();
        boosters->OnEventBoosterFullWordOnLayer();
        boosters->OnEventBoosterShuffle(false);
    }
    BoosterManager* boosters = nullptr;
};

// A shuffle pressed right after a find re-deals the layer while the found tiles are still flying:
// they land first, so the found word's slot fills.
TEST_F(BoosterBoardTest, TilesInFlightLandBeforeAShuffleReDeals) {
    Open(2);
    const auto dog = TilesOf("DOG");
    Drag(dog);
    ASSERT_TRUE(Found("DOG"));
    boosters->OnEventBoosterShuffle(false);
    Seconds(0.85f);  // the re-deal (11 tiles × 0.07 s), before a tile's one-second flight is over
    EXPECT_EQ(SlotShows("DOG"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Layer()->GetWordHexaObjsInGame().size(), 8u);  // CAT and CATER dealt again
    EXPECT_TRUE(TilesOf("DOG").empty());
    Seconds(1.0f);
    EXPECT_EQ(SlotShows("DOG"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(game->GetDataInGame().boosterShuffle, 1);
}

// Layer 0 cleared with three crossing words: during the next layer's arrival no booster takes
// anything, and the three automatic shuffles due a second after those words leave the incoming
// layer alone.
TEST_F(BoosterBoardTest, BoostersDoNothingWhileTheNextLayerComesIn) {
    Open(1);
    const auto cat = TilesOf("CAT"), top = TilesOf("TOP"), cot = TilesOf("COT");
    for (WordHexaObj* t : {cat[0], top[1], top[0]}) game->ShowWord(t, false);  // COT
    for (WordHexaObj* t : {cot[0], cat[1], cat[2]}) game->ShowWord(t, false);  // CAT
    for (WordHexaObj* t : {cot[2], cot[1], top[2]}) game->ShowWord(t, false);  // TOP
    for (WordHexaObj* t : TilesOf("DOLPHINS")) game->ShowWord(t, false);
    Frames(3);
    WordHexaContainer* next = Layer();
    ASSERT_EQ(next, board->GetWordHexaContainersInLevel()[1].get());
    ASSERT_NE(board->gameState, GameState::NONE);
    const int deal = next->boosterGeneration;
    const auto before = Account();

    PressAll();
    Seconds(1.1f);  // the automatic shuffles come due
    EXPECT_EQ(Account(), before);
    EXPECT_EQ(next->boosterGeneration, deal);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(next->boosterGeneration, deal);
    for (const auto& t : next->GetWordHexaObjsInGame()) EXPECT_NEAR(t->GetRectT()->localScale.x, 1.0f, 1e-3f);

    // In play again: the same presses work.
    PressAll();
    EXPECT_EQ(Account(), (std::vector<int>{500, 1, 1, 1}));
}

}  // namespace
