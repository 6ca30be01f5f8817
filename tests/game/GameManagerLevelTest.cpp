/*
 * Exercises how a GameManager opens a level: picking the catalogue entry, resetting the round,
 * splitting the words into layers, filling the header labels and ending the round with a win. Each
 * test starts on a booted scene whose start-up popups are closed, calls the manager directly and
 * reads back its public state, the current screen and the labels. PlayGameSelectedLevel counts
 * levels from 1, while SetUpGame takes an index from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {

using ScreenObjFrameWork::ScreenObjManager;

class GameManagerLevelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gm = &Boot();
        // Booting can open the daily gift; left open, it would be confused with the popup that the
        // win test looks for.
        CloseStartPopups();
    }
    std::vector<std::string> Header() const {
        std::vector<std::string> shown;
        // Inactive labels are skipped, so leftover text on them does not count, but an active
        // label with empty text still gives one "" entry.
        for (const auto& label : gm->textInfors)
            if (label && label->gameObject().activeSelf()) shown.push_back(label->text);
        return shown;
    }
    GameManager* gm = nullptr;
};

TEST_F(GameManagerLevelTest, SelectedLevelIsSetUpAndShown) {
    ASSERT_GE(gm->allLevel.size(), 30u);
    gm->PlayGameSelectedLevel(1);
    EXPECT_EQ(gm->GetCurrentLevelData(), &gm->allLevel[0]);
    EXPECT_EQ(CurrentScreen(), "game");
    EXPECT_TRUE(gm->Play);
    EXPECT_FALSE(gm->IsDailyChallengeMode());
    // The name comes from the word-list file's first line.
    EXPECT_EQ(Header(), (std::vector<std::string>{"Level 1", "On the Farm"}));
    EXPECT_FALSE(gm->GetAllWordsInLevel().empty());
    // The layers hold pointers into the level's own words, not copies, so addresses are compared.
    EXPECT_EQ(gm->GetAllWordsInLevel()[0][0], &gm->allLevel[0].wordsInLevel[0]);

    gm->PlayGameSelectedLevel(12);
    EXPECT_EQ(gm->GetCurrentLevelData(), &gm->allLevel[11]);
    EXPECT_EQ(Header().at(0), "Level 12");
}

TEST_F(GameManagerLevelTest, SetUpResetsTheRoundState) {
    // Four leftovers of an earlier round, each different from its reset value, so that a reset
    // that skips one shows up.
    gm->textEffectIndex = 4;
    gm->selectedWord = "CO";
    gm->wordsHexaSelected.emplace_back(nullptr, "C");
    gm->GetDataInGame().wordHintTileShowPosition = 3;
    gm->SetUpGame(1, true);
    EXPECT_EQ(gm->textEffectIndex, 0);
    EXPECT_EQ(gm->selectedWord, "");
    EXPECT_TRUE(gm->wordsHexaSelected.empty());
    EXPECT_EQ(gm->GetDataInGame().wordHintTileShowPosition, 0);
    EXPECT_TRUE(gm->IsDailyChallengeMode());
    // Index 1 is the second level; in daily mode its number gives way to "Daily Challenge" while
    // its name stays.
    EXPECT_EQ(Header(), (std::vector<std::string>{"Daily Challenge", gm->allLevel[1].levelName}));
}

TEST_F(GameManagerLevelTest, IndexOutsideTheCatalogueKeepsTheCurrentLevel) {
    AllowLog("There is no level at catalogue entry");
    gm->SetUpGame(3, false);
    LevelData* current = gm->GetCurrentLevelData();
    // The nearest indices outside the range on either side: -1 and the catalogue's size.
    for (int bad : {-1, static_cast<int>(gm->allLevel.size())}) {
        gm->SetUpGame(bad, false);
        EXPECT_EQ(gm->GetCurrentLevelData(), current);
        EXPECT_FALSE(gm->GetAllWordsInLevel().empty());
    }
}

TEST_F(GameManagerLevelTest, AfterTheLastLevelTheLastLevelIsPlayedAgain) {
    const int count = static_cast<int>(gm->allLevel.size());
    // A lastLevel one past the count stands for every level done, so the last entry is played
    // instead.
    gm->GetDataInGame().lastLevel = count + 1;
    gm->PlayGameLastLevel();
    EXPECT_EQ(gm->GetCurrentLevelData(), &gm->allLevel.back());
    EXPECT_EQ(CurrentScreen(), "game");
    EXPECT_TRUE(engine::Log::Contains("every level is done"));

    gm->GetDataInGame().lastLevel = 2;
    gm->PlayGameLastLevel();
    EXPECT_EQ(gm->GetCurrentLevelData(), &gm->allLevel[1]);
}

TEST_F(GameManagerLevelTest, WordsAreSplitIntoLayersOfAtMost25Letters) {
    struct Case {
        const char* what;
        std::vector<std::string> words;
        std::vector<std::size_t> layerSizes;
    };
    const std::string a10(10, 'A'), a6(6, 'A'), a5(5, 'A'), a25(25, 'A');
    std::string turkish25;
    for (int i = 0; i < 25; ++i) turkish25 += "Ş";  // 50 bytes, 25 letters
    // 10 + 10 + 6 is 26 letters, one too many for a layer: {1, 2} gives 10 and 16, while {2, 1}
    // would give 20 and 6. Five 5s and a 1 are also 26, and {3, 3} gives 15 and 11 without leaving
    // the 1 alone. The 26-byte halves are 13 letters each, so each fits a layer but the two
    // together do not.
    const std::vector<Case> cases = {
        {"10 + 10 + 6: the smaller largest layer", {a10, a10, a6}, {1, 2}},
        {"five of 5", {a5, a5, a5, a5, a5}, {5}},
        {"five of 5 and a 1: no word alone", {a5, a5, a5, a5, a5, "A"}, {3, 3}},
        {"a single 25", {a25}, {1}},
        {"letters are code points", {turkish25}, {1}},
        {"two code-point 13s", {turkish25.substr(0, 26), turkish25.substr(0, 26)}, {1, 1}},
    };
    LevelData& level = gm->allLevel[0];
    // LoadLayerLevelData takes no level, so the edited one has to be made current first.
    gm->Session().SetCurrentLevel(&level);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilling the vector invalidates earlier pointers to its words, so the layers are read
        // only after they have been loaded again.
        level.wordsInLevel.clear();
        for (const auto& w : c.words) {
            WordData d;
            d.word = w;
            level.wordsInLevel.push_back(d);
        }
        // Found words keep their place in the layers.
        level.wordsInLevel.back().completed = true;
        gm->LoadLayerLevelData();
        std::vector<std::size_t> sizes;
        for (const auto& layer : gm->GetAllWordsInLevel()) sizes.push_back(layer.size());
        EXPECT_EQ(sizes, c.layerSizes);
        EXPECT_EQ(gm->GetAllWordsInLevel().back().back(), &level.wordsInLevel.back());
    }
}

TEST_F(GameManagerLevelTest, HeaderShowsOneLabelPerText) {
    gm->ShowHeaderInfor({"only"});
    EXPECT_EQ(Header(), (std::vector<std::string>{"only"}));
    gm->ShowHeaderInfor({});
    EXPECT_TRUE(Header().empty());
    gm->ShowHeaderInfor({"a", "b", "c"});  // more texts than labels
    EXPECT_EQ(Header(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(GameManagerLevelTest, GameScreenObjectsFollowTheScreen) {
    engine::GameObject* extra = scene->CreateObject("BoosterBar");
    gm->objsNotShowOnMenu.emplace_back(extra);
    gm->VisibleShowObjOnMenu(false);
    EXPECT_FALSE(extra->activeSelf());
    gm->VisibleShowObjOnMenu(true);
    EXPECT_TRUE(extra->activeSelf());
}

TEST_F(GameManagerLevelTest, WinOpensThePopupAfterADelayOnlyOnTheGameScreen) {
    gm->PlayGameSelectedLevel(1);
    gm->WinGame();
    EXPECT_FALSE(gm->Play);
    // The two waits bracket the delay: nothing at 1.1 seconds, the popup by 1.3.
    Seconds(1.1f);
    EXPECT_EQ(LastPopup(), "");
    Seconds(0.2f);
    EXPECT_EQ(LastPopup(), "win");
    EXPECT_EQ(Header(), (std::vector<std::string>{""}));

    // Leaving the level within the delay: no popup, and play stays stopped.
    HideAllPopups();
    gm->PlayGameSelectedLevel(2);
    gm->WinGame();
    Seconds(0.5f);
    ScreenObjManager::Instance()->Show("menu");
    // 1.5 seconds after the win, well past the delay measured above, so a popup that was merely
    // late would have shown.
    Seconds(1.0f);
    EXPECT_EQ(LastPopup(), "");
    EXPECT_FALSE(gm->Play);
}

}  // namespace
