#include <gtest/gtest.h>

#include <vector>

#include "board/BoardTestScene.h"
#include "board/ShowWordSelected.h"
#include "model/BonusWordList.h"

namespace {

class BonusWordBoard : public BoardSceneFixture {
protected:
    void Start() {
        session.UseBonusWords(&words);
        Build(FixtureAssets());
        game->PlayGameSelectedLevel(1);
        ASSERT_TRUE(WaitForPlay());
    }
    ShowWordSelected* Banner() { return game->wordBanner.get(); }

    BonusWordList words = BonusWordList::FromText("dolphin\ncoat\n");
};

// A bonus word is taken on release, so one that begins an answer is still there to be taken, and
// the answer is still found on its last letter with the same tiles; the bonus word's tiles stay on
// the board, flash and do not shake.
TEST_F(BonusWordBoard, ABonusWordThatBeginsAnAnswerIsTakenOnReleaseAndTheAnswerStaysToFind) {
    Start();
    const std::vector<WordHexaObj*> dolphins = TilesOf("DOLPHINS");
    ASSERT_EQ(dolphins.size(), 8u);
    const std::vector<WordHexaObj*> dolphin(dolphins.begin(), dolphins.end() - 1);

    Drag(dolphin, false);
    EXPECT_EQ(session.BonusJar(), 0);  // not before the release
    Events().InjectPointerUp(ScreenOf(dolphin.back()));
    Frames(1);
    EXPECT_EQ(session.BonusJar(), 1);
    EXPECT_EQ(game->GetCurrentLevelData()->bonusWords, (std::vector<std::string>{"DOLPHIN"}));
    ASSERT_NE(Banner(), nullptr);
    EXPECT_TRUE(Banner()->IsFlashing());
    EXPECT_FALSE(Banner()->IsShaking());
    EXPECT_EQ(game->wordBanner->selectedWord->text, "DOLPHIN");
    EXPECT_TRUE(game->selectedWord.empty());
    EXPECT_TRUE(board->wordHexaSelectedContainer.empty());
    for (WordHexaObj* t : dolphin) {
        EXPECT_FALSE(t->isCompleted);
        EXPECT_TRUE(t->gameObject().activeSelf());
    }
    Frames(60);
    EXPECT_FALSE(Banner()->IsFlashing());

    // Again: it counts once.
    Drag(dolphin);
    EXPECT_EQ(session.BonusJar(), 1);
    Frames(60);

    // The whole answer over the same tiles: found on its last letter, no bonus word on the way.
    Drag(dolphins);
    EXPECT_EQ(session.BonusJar(), 1);
    bool found = false;
    for (const WordData& w : game->GetCurrentLevelData()->wordsInLevel)
        if (w.word == "DOLPHINS") found = w.completed;
    EXPECT_TRUE(found);
}

// Letters that spell no listed word are a wrong word, as before: nothing counted, nothing flashes.
TEST_F(BonusWordBoard, AWordOffTheListCountsNothing) {
    Start();
    const std::vector<WordHexaObj*> dolphins = TilesOf("DOLPHINS");
    ASSERT_EQ(dolphins.size(), 8u);
    Drag({dolphins[0], dolphins[1], dolphins[2], dolphins[3]});
    EXPECT_EQ(session.BonusJar(), 0);
    EXPECT_TRUE(game->GetCurrentLevelData()->bonusWords.empty());
    ASSERT_NE(Banner(), nullptr);
    EXPECT_FALSE(Banner()->IsFlashing());
}

}  // namespace
