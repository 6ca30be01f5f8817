/*
 * Checks the level list: which packs show as locked, current or done, which level buttons can be
 * played, and how rows open, close, get reused and refresh. Start boots the game and writes the
 * player's progress, ShowList shows the screen and finds its objects, and Pack scrolls to a row
 * and returns it, so a test calls them in that order. Progress has to be in place before the list
 * shows, because that is when its rows are set up from it. One suite runs a table of row states;
 * the other tests click rows directly or through a tap script.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "features/LevelItem.h"
#include "features/LevelsScreenObj.h"
#include "features/PackItem.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "ui/ScreenObjManager.h"

using ScreenObjFrameWork::ScreenObjManager;

namespace {

class LevelsScreenTest : public GameFixture {
protected:
    // A player whose next level is `next`, with `completed` levels done, on the shipped catalogue.
    void Start(int next, const std::vector<int>& completed) {
        gm = &Boot();
        CloseStartPopups();
        gm->GetDataInGame().lastLevel = next;
        gm->SaveData();
        // Completion has its own key per level, apart from the profile, so a case can mark levels
        // in any combination, even ones beyond `next`.
        for (int id : completed) store->SetInt("LevelCompleted_" + std::to_string(id), 1);
        Frames(1);
    }
    void ShowList() {
        ScreenObjManager::Instance()->Show("levels");
        Seconds(0.3f);
        screen = scene->FindObjectOfType<LevelsScreenObj>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->expandableListHandler, nullptr);
    }
    // The row of pack `index`, scrolled into view.
    PackItem* Pack(int index) {
        auto& list = *screen->expandableListHandler;
        // A row exists only while it is near the visible part, so a missing one is brought in by
        // scrolling. The offset counts 210 units per row, which puts pack 19 at 3990, and the
        // frames let the list fill in the row.
        if (!list.ItemAt(index)) {
            list.listContainer->anchoredPosition.y = static_cast<float>(index) * 210.0f;
            Frames(2);
        }
        // Gives null when the item is still absent or is not a PackItem.
        return dynamic_cast<PackItem*>(list.ItemAt(index));
    }
    // IDs of the row's active buttons that would start their level.
    static std::vector<int> Playable(const PackItem& row) {
        // Collected in button order, so the result can be compared directly with an ascending
        // range.
        std::vector<int> ids;
        for (const auto& b : row.levelItems)
            if (b && b->gameObject().activeSelf() && !b->isLocked) ids.push_back(b->levelData->ID);
        return ids;
    }
    static int ActiveButtons(const PackItem& row) {
        int n = 0;
        // The condition adds 1 or 0, and a null button counts as 0.
        for (const auto& b : row.levelItems) n += b && b->gameObject().activeSelf();
        return n;
    }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }
    GameManager* gm = nullptr;
    // Null until ShowList has run.
    LevelsScreenObj* screen = nullptr;
};

// Both ends are included: Range(1, 9) gives nine IDs, and `from` above `to` gives none.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i <= to; ++i) ids.push_back(i);
    return ids;
}

// One table row: `next` and `completed` go to Start, `pack` is the zero-based row to look at, and
// the rest is what that row must show.
struct PackCase {
    const char* name;
    int next;
    std::vector<int> completed;
    int pack;
    bool locked, current, done;
    std::vector<int> playable;
};

// GoogleTest finds this overload by its name and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class LevelsPackStates : public LevelsScreenTest, public ::testing::WithParamInterface<PackCase> {};

// Exactly the next level and the completed ones can be played, in any pack.
TEST_P(LevelsPackStates, ShowLockedCurrentAndDoneAndWhichLevelsPlay) {
    const PackCase& c = GetParam();
    Start(c.next, c.completed);
    ShowList();
    PackItem* row = Pack(c.pack);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lockedObj->activeSelf(), c.locked);
    EXPECT_EQ(row->headerCurrent->activeSelf(), c.current);
    EXPECT_EQ(row->headerCompleted->activeSelf(), c.done);
    // Packs hold ten levels and `pack` counts from zero, so pack 1 runs from 11 to 20 and its
    // button is named "Pack2".
    EXPECT_EQ(row->startLevelText->text, std::to_string(c.pack * 10 + 1));
    EXPECT_EQ(row->endLevelText->text, std::to_string(c.pack * 10 + 10));
    EXPECT_EQ(row->headerButton->name, "Pack" + std::to_string(c.pack + 1));
    EXPECT_EQ(ActiveButtons(*row), 10);
    EXPECT_EQ(Playable(*row), c.playable);
}

// The header follows `next` while the buttons follow completion, and the two may disagree. With
// `next` at 11 the first pack is done even if level 5 was skipped, yet level 5 stays locked; with
// `next` at 1 the second pack is locked, yet a completed level 15 still plays. A `next` of 201
// lies one past the last level, so pack 19 is done and no level is current.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelsPackStates,
    ::testing::Values(PackCase{"NewPlayerFirstPack", 1, {}, 0, false, true, false, {1}},
                      PackCase{"NewPlayerSecondPack", 1, {}, 1, true, false, false, {}},
                      PackCase{"TenFirstPack", 10, Range(1, 9), 0, false, true, false, Range(1, 10)},
                      PackCase{"TenSecondPack", 10, Range(1, 9), 1, true, false, false, {}},
                      PackCase{"ElevenFirstPackDone", 11, Range(1, 10), 0, false, false, true, Range(1, 10)},
                      PackCase{"ElevenSecondPack", 11, Range(1, 10), 1, false, true, false, {11}},
                      PackCase{"SkippedLevelIsLocked", 11, {1, 2, 3, 4, 6, 7, 8, 9, 10}, 0, false, false, true,
                               {1, 2, 3, 4, 6, 7, 8, 9, 10}},
                      PackCase{"DoneLevelInLockedPack", 1, {15}, 1, true, false, false, {15}},
                      PackCase{"PastTheLastLevel", 201, Range(1, 200), 19, false, false, true, Range(191, 200)}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// A last pack of five: it ends at 15, shows five buttons, and is done once 15 is behind the player.
TEST_F(LevelsScreenTest, AShortLastPackShowsOnlyItsLevels) {
    Start(16, Range(1, 15));
    // Cut down after Start, which sets `gm`, and before ShowList, which sets the rows up. Fifteen
    // levels leave the second pack with 11 to 15.
    gm->allLevel.resize(15);
    gm->packsData.resize(2);
    ShowList();
    PackItem* row = Pack(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->endLevelText->text, "15");
    EXPECT_EQ(ActiveButtons(*row), 5);
    EXPECT_EQ(Playable(*row), Range(11, 15));
    EXPECT_TRUE(row->headerCompleted->activeSelf());
    EXPECT_FALSE(row->headerCurrent->activeSelf());
}

// settings > level list > open the first pack > a locked level does nothing > the current one starts.
TEST_F(LevelsScreenTest, APackOpensToItsButtonsAndOnlyAPlayableLevelStarts) {
    Start(2, {1});
    // Level 3 is locked here because 2 is next. The wait after its tap is as long as the one after
    // Level2, which does reach the game screen, so still being on the list means the tap did
    // nothing.
    const ScriptResult r = Run(R"(tap Settings
wait 0.4
tap Levels
wait 0.5
expect screen levels
expect text LevelsScreen/List/Content/list_item/PackItem/Pack1/Name "First Steps"
tap Pack1
wait 0.6
tap Level3
wait 0.5
expect screen levels
tap Level2
wait 0.5
expect screen game
expect text TextInfor0 "Level 2"
)");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(gm->GetCurrentLevelData()->ID, 2);
}

TEST_F(LevelsScreenTest, TappingAnOpenPackClosesItAndAnotherPackOpensInItsPlace) {
    Start(1, {});
    ShowList();
    PackItem* first = Pack(0);
    auto& list = *screen->expandableListHandler;
    // A placeholder is as tall as the base item plus an extra taken from the row:
    // sizeShowLevelItem when open, sizeNormal when closed.
    const float closed = list.ListItemSize().y;
    first->OnEventClicked();
    Seconds(0.6f);
    EXPECT_TRUE(first->isOpen);
    EXPECT_FLOAT_EQ(list.listItemPlaceholders[0]->sizeDelta.y, closed + first->sizeShowLevelItem);
    first->OnEventClicked();
    Seconds(0.6f);
    EXPECT_FALSE(first->isOpen);
    EXPECT_FLOAT_EQ(list.listItemPlaceholders[0]->sizeDelta.y, closed + first->sizeNormal);

    // Opened again, then another pack: the first one closes; tapped again it opens, not "closes".
    first->OnEventClicked();
    Seconds(0.6f);
    Pack(1)->OnEventClicked();
    Seconds(0.6f);
    // The list keeps one index for the open pack while each row keeps its own isOpen, and both
    // must agree after a switch.
    EXPECT_EQ(list.expandedItemIndex, 1);
    EXPECT_FALSE(first->isOpen);
    first->OnEventClicked();
    Seconds(0.6f);
    EXPECT_EQ(list.expandedItemIndex, 0);
    EXPECT_FLOAT_EQ(list.listItemPlaceholders[0]->sizeDelta.y, closed + first->sizeShowLevelItem);
}

// Rows are pooled: the one that showed pack 1 open may come back showing pack 15. Its first tap opens
// pack 15.
TEST_F(LevelsScreenTest, ARecycledRowOpensWithItsFirstTap) {
    Start(1, {});
    ShowList();
    PackItem* row = Pack(0);
    row->OnEventClicked();
    Seconds(0.6f);
    ASSERT_TRUE(row->isOpen);
    auto& list = *screen->expandableListHandler;
    list.listContainer->anchoredPosition.y = 3000;  // far down: pack 0's row goes back to the pool
    Frames(2);
    // Which pack the reused row now shows is looked up among the visible items rather than
    // assumed. The result stays -1 if the row is not in use, and the check for more than 0 also
    // rules out pack 0 itself.
    int shown = -1;
    for (int i = list.topItemIndex; i <= list.bottomItemIndex; ++i)
        if (list.ItemAt(i) == row) shown = i;
    ASSERT_GT(shown, 0) << "the open row was not reused";
    // Being open belongs to the pack, not to the row object. If it survived the reuse, the next
    // tap would count as a close.
    EXPECT_FALSE(row->isOpen);
    row->OnEventClicked();
    Seconds(0.6f);
    EXPECT_EQ(list.expandedItemIndex, shown);
    EXPECT_FLOAT_EQ(list.listItemPlaceholders[static_cast<std::size_t>(shown)]->sizeDelta.y,
                    list.ListItemSize().y + row->sizeShowLevelItem);
    EXPECT_TRUE(row->isOpen);
}

// Showing the list again sets its rows up with the profile as it is now.
TEST_F(LevelsScreenTest, ShowingTheListAgainRefreshesItsRows) {
    Start(1, {});
    ShowList();
    EXPECT_EQ(Playable(*Pack(0)), (std::vector<int>{1}));
    ScreenObjManager::Instance()->Show("menu");
    Seconds(0.3f);
    // Changed in memory without SaveData, so the rows have to read the live profile. Levels 1 and
    // 2 are then completed and 3 is next, which makes three playable buttons.
    gm->GetDataInGame().lastLevel = 3;
    store->SetInt("LevelCompleted_1", 1);
    store->SetInt("LevelCompleted_2", 1);
    ShowList();
    EXPECT_EQ(Playable(*Pack(0)), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Pack(0)->levelItems[0]->completedObj->activeSelf());
}

}  // namespace
