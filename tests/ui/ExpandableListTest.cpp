/*
 * Drives a scrolling list through real layout and frame time, checking that row objects exist only
 * for entries in view while one placeholder per entry holds the full height. Build joins the data,
 * the scroll view and the handler; ScrollTo moves the content and lets a frame pass, after which
 * ExpectRows compares the handler's range with the rows themselves. Expansion tests look at the
 * list before, during and after a half-second animation, so the time spent between calls matters.
 * The last tests cover the object pool that hands objects out again and the host that runs a
 * single routine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiTestScene.h"
#include "ui/ExpandableListHandler.h"
#include "ui/ExpandableListItem.h"
#include "ui/ObjectPool.h"
#include "ui/RoutineStarter.h"

using namespace ScrollRectFrameWork;
using engine::GameObject;
using engine::Vec2;

namespace {

// Counts the hook calls per row object, which lets a test tell a reused row from a new one. shown
// starts at -1, a value that no entry made by Build has.
class NumberRow : public ExpandableListItem<int> {
public:
    ENGINE_COMPONENT(NumberRow)
    int shown = -1;
    int initialized = 0, setups = 0, collapsed = 0, removed = 0;
    void Initialize(int&) override { ++initialized; }
    void Setup(int& data, bool) override {
        // Takes a copy, so a later change to the data stays unseen until the row is set up again.
        // The Refresh test relies on this.
        shown = data;
        ++setups;
    }
    void Collapsed() override { ++collapsed; }
    void Removed() override { ++removed; }
};

// A 1000 x 1000 viewport; rows 100 tall, so ten fill it.
class ExpandableListTest : public UiFixture {
protected:
    static constexpr float kRow = 100;

    void Build(int entries) {
        data.resize(static_cast<std::size_t>(entries));
        // Each entry equals its index, which is why ExpectRows can compare shown with i.
        std::iota(data.begin(), data.end(), 0);
        GameObject* view = Element("view", {0, 0}, {1000, 1000});
        scroll = view->AddComponent<engine::ScrollRect>();
        content = Element("content", {0, 0}, {0, 0}, view, false);
        // Anchored along the view's top edge with the pivot at its own top, so anchoredPosition.y
        // is the distance scrolled down: 0 at the top, 50 with half of the first row gone.
        content->rect().anchorMin = {0, 1};
        content->rect().anchorMax = {1, 1};
        content->rect().pivot = {0.5f, 1};
        auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
        layout->childControlWidth = true;
        layout->childForceExpandWidth = true;
        // Makes the content as tall as its placeholders together, so 1000 entries give 100000.
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = &content->rect();
        Frames(1);
        // The size set here and the one passed in ItemTemplate below describe the same row; change
        // them together.
        const engine::Template row = [](GameObject& parent) {
            GameObject* g = parent.CreateChild("Row");
            g->rect().sizeDelta = {1000, kRow};
            g->AddComponent<engine::Image>();
            g->AddComponent<NumberRow>();
            return g;
        };
        list = std::make_unique<ExpandableListHandler<int>>(data, ExpandableListHandlerBase::ItemTemplate{row, {1000, kRow}},
                                                             &content->rect(), scroll, 0.5f);
        // Hooked up before Setup, because Setup already creates the first rows and they must be
        // counted.
        list->OnItemCreated = [this](ExpandableListItemBase*) { ++created; };
        list->Setup();
    }
    void ScrollTo(float y) {
        // Sets the position directly instead of sending a drag; the frame after it lets the
        // handler bring its rows in line.
        content->rect().anchoredPosition.y = y;
        Frames(1);
    }
    // Null when the entry has no row at the moment, so callers must know that it is in view before
    // they dereference.
    NumberRow* Row(int i) const { return dynamic_cast<NumberRow*>(list->ItemAt(i)); }
    // Read from the placeholder, which exists for entries without a row too.
    float Height(int i) const { return list->listItemPlaceholders[static_cast<std::size_t>(i)]->sizeDelta.y; }
    float Scrolled() const { return content->rect().anchoredPosition.y; }
    // Rows exist exactly for `first`..`last`, each showing its own entry.
    void ExpectRows(int first, int last) {
        EXPECT_EQ(list->topItemIndex, first);
        EXPECT_EQ(list->bottomItemIndex, last);
        for (int i = 0; i < list->Count(); ++i) {
            NumberRow* row = Row(i);
            if (i >= first && i <= last) {
                ASSERT_NE(row, nullptr) << "entry " << i;
                EXPECT_EQ(row->shown, i);
                EXPECT_EQ(row->Index, i);
            } else {
                EXPECT_EQ(row, nullptr) << "entry " << i;
            }
        }
        // Also catches a row still held from an earlier range that no entry leads to. An empty
        // range of 0 to -1 gives 0.
        EXPECT_EQ(list->RowsInUse(), static_cast<std::size_t>(last - first + 1));
    }

    // Declared before list and so destroyed after it, since the handler is built on this vector.
    std::vector<int> data;
    GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::unique_ptr<ExpandableListHandler<int>> list;
    int created = 0;
};

// A placeholder that only touches the viewport's edge holds no row.
TEST_F(ExpandableListTest, RowsExistOnlyForTheVisibleRangeAndAreReusedWhileScrolling) {
    Build(1000);
    EXPECT_EQ(list->Count(), 1000);
    EXPECT_FLOAT_EQ(content->rect().rect().height, 1000 * kRow);
    ExpectRows(0, 9);
    EXPECT_EQ(created, 10);

    ScrollTo(50);
    // The view spans 50 to 1050, cutting rows 0 and 10 in half, so eleven rows are needed.
    ExpectRows(0, 10);
    for (float y = 60; y <= 3000; y += 37) ScrollTo(y);  // finger-speed steps down
    // The loop's last step is 2983, where the view reaches 3983: row 29 is still partly in and row
    // 39 has entered.
    ExpectRows(29, 39);
    ScrollTo(2990);
    ExpectRows(29, 39);
    EXPECT_EQ(created, 11);  // never more rows made than one view plus the one entering it
    for (float y = 2950; y >= 0; y -= 45) ScrollTo(y);
    // The steps of 45 end at 25, so the top has to be set explicitly.
    ScrollTo(0);
    ExpectRows(0, 9);
    EXPECT_EQ(created, 11);
    EXPECT_EQ(Row(0)->initialized, 1);  // Initialize once per row object, Setup per placement
}

TEST_F(ExpandableListTest, AJumpLeavesNothingOfTheOldRangeAndRebuildsAroundTheNewView) {
    Build(1000);
    ScrollTo(50000);  // one frame, far down
    // The view covers 50000 to 51000; row 510 begins exactly on the lower edge and stays out.
    ExpectRows(500, 509);
    ScrollTo(99000);  // the end of the list
    ExpectRows(990, 999);
    ScrollTo(120);  // far back up
    ExpectRows(1, 11);
    // The old rows must go back before the new range is filled; otherwise a jump would need up to
    // two views' worth of objects.
    EXPECT_LE(created, 11);
}

TEST_F(ExpandableListTest, AnEmptyListIsAnEmptyRange) {
    Build(0);
    EXPECT_EQ(list->topItemIndex, 0);
    EXPECT_EQ(list->bottomItemIndex, -1);
    // None of these calls has an entry to work on, and each must leave the list empty and idle.
    list->Refresh();
    list->ExpandListItem(0, 300);
    ScrollTo(10);
    list->Reset();
    EXPECT_EQ(list->RowsInUse(), 0u);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
}

TEST_F(ExpandableListTest, RefreshSetsUpEveryRowAgainWithItsCurrentEntry) {
    Build(30);
    data[3] = 300;
    data[20] = 2000;  // no row
    list->Refresh();
    EXPECT_EQ(Row(3)->shown, 300);
    // One setup came from Build and the second from Refresh, also for row 4, whose entry did not
    // change.
    EXPECT_EQ(Row(3)->setups, 2);
    EXPECT_EQ(Row(4)->setups, 2);
    EXPECT_EQ(created, 10);
}

// Row 2 grows by 300 near the top: the content cannot move above its top, so it stays. Then row 8:
// row 2 shrinks back in the same step, and row 8's centre comes to the middle of the view, counting
// the 300 that row 2 gives back.
TEST_F(ExpandableListTest, ExpandingOneRowAnimatesItAndCollapsesTheOtherInOneStep) {
    Build(100);
    Row(2)->Expand(300);
    EXPECT_TRUE(list->IsExpandingOrCollapsing());
    // Scrolling is switched off for as long as the heights move and comes back when the animation
    // ends.
    EXPECT_FALSE(scroll->enabled());
    EXPECT_TRUE(Row(2)->IsExpanded);
    Row(5)->Expand(300);  // ignored while animating
    // Ignored just like the expand above: row 2 still grows to its full 400 and stays the expanded
    // row.
    list->CollapseListItem(2, false);
    Seconds(0.25f);
    EXPECT_GT(Height(2), kRow);
    EXPECT_LT(Height(2), 400);
    EXPECT_EQ(list->expandedItemIndex, 2);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Height(2), 400);
    EXPECT_FLOAT_EQ(Height(5), kRow);
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_TRUE(scroll->enabled());
    ExpectRows(0, 6);  // 0, 1, the tall 2 and 3 to 6 fill the view

    list->ExpandListItem(8, 300);  // out of view: no row to ask
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Height(2), kRow);
    EXPECT_FLOAT_EQ(Height(8), 400);
    EXPECT_EQ(list->expandedItemIndex, 8);
    // With row 2 back at 100, row 8 starts at 800 and is 400 tall, so its centre is at 1000; less
    // half the view, that makes 500.
    EXPECT_NEAR(Scrolled(), 500, 0.01);
    EXPECT_FALSE(Row(8) == nullptr);
    EXPECT_TRUE(Row(8)->IsExpanded);
    // The view spans 500 to 1500: rows 5 to 7 take 300, row 8 takes 400 and rows 9 to 11 take the
    // last 300.
    ExpectRows(5, 11);  // kept in step while the heights and the scroll moved
    // The whole height of the row, its own 100 included, not just the extra 300.
    EXPECT_EQ(list->expandedHeight, 400);
}

TEST_F(ExpandableListTest, ACollapseOnItsOwnEndsWithTheRowsHookAndNoExpandedRow) {
    Build(100);
    Row(3)->Expand(200);
    Seconds(0.6f);
    NumberRow* row = Row(3);
    row->Collapse();
    // Index and flag change as soon as the collapse starts, while the height still has to shrink.
    EXPECT_EQ(list->expandedItemIndex, -1);
    EXPECT_FALSE(row->IsExpanded);
    Seconds(0.6f);
    EXPECT_EQ(row->collapsed, 1);
    EXPECT_FLOAT_EQ(Height(3), kRow);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_TRUE(scroll->enabled());
    EXPECT_FLOAT_EQ(Scrolled(), 0);
}

// Expanding the same row again sets its height anew and keeps it the expanded row.
TEST_F(ExpandableListTest, ExpandingTheExpandedRowAgainSetsItsNewHeight) {
    Build(100);
    Row(1)->Expand(300);
    Seconds(0.6f);
    // The extra is added to the row's base height and not to its current one: 100 + 0 brings it
    // from 400 down to 100. It is still an expansion, so the Collapsed hook stays silent.
    Row(1)->Expand(0);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Height(1), kRow);
    EXPECT_EQ(list->expandedItemIndex, 1);
    EXPECT_EQ(Row(1)->collapsed, 0);
    EXPECT_TRUE(Row(1)->IsExpanded);
}

// The scroll target stays inside [0, content - view] for the heights the rows will have, whatever
// the length of the list.
TEST_F(ExpandableListTest, AnExpandScrollsNeitherAboveTheTopNorPastTheEnd) {
    struct Case {
        int entries, index;
        float extra, scrolledBefore, scrolledAfter;
    };
    // Centring alone would miss these targets. Row 11 of 12 has its centre at 1300, which asks for
    // 800, but 1500 of content allows only 500. Row 0 would ask for -300. Row 40, 2100 tall, would
    // ask for 4550 and hide its own top at 4000.
    for (const Case c : {Case{8, 7, 100, 0, 0},        // shorter than the view: stays at the top
                         Case{12, 11, 300, 200, 500},  // the last row: the end of 1500, not past it
                         Case{100, 0, 300, 300, 0},    // the first row: back to the top
                         Case{100, 40, 2000, 3500, 4000}}) {  // taller than the view: its top at the top
        SCOPED_TRACE(::testing::Message() << c.entries << " entries, row " << c.index);
        // From the second case on, the handler goes before the view whose content and scroll rect
        // it was given, and a frame passes before Build makes another "view".
        if (list) {
            list.reset();
            scene->Destroy(canvasObject->Find("view"));
            Frames(1);
        }
        Build(c.entries);
        ScrollTo(c.scrolledBefore);
        // Extremes are recorded every frame, because an overshoot in mid-animation would not show
        // in the final position.
        float lowest = Scrolled(), highest = Scrolled();
        list->ExpandListItem(c.index, c.extra);
        for (int f = 0; f < 40; ++f) {
            Frames(1);
            lowest = std::min(lowest, Scrolled());
            highest = std::max(highest, Scrolled());
        }
        EXPECT_NEAR(Scrolled(), c.scrolledAfter, 0.01);
        EXPECT_GE(lowest, std::min(c.scrolledBefore, c.scrolledAfter) - 0.01);
        EXPECT_LE(highest, std::max(c.scrolledBefore, c.scrolledAfter) + 0.01);
    }
}

TEST_F(ExpandableListTest, ResetDuringAnAnimationStopsItAndTheListStaysPut) {
    Build(100);
    ScrollTo(1000);
    Row(14)->Expand(300);
    Seconds(0.1f);
    ASSERT_TRUE(list->IsExpandingOrCollapsing());
    list->Reset();
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_TRUE(scroll->enabled());
    EXPECT_EQ(list->expandedItemIndex, -1);
    // Twice the animation's length, so a leftover step that still wrote heights or scroll would be
    // noticed.
    Seconds(1);
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_FLOAT_EQ(Height(14), kRow);
    ExpectRows(0, 9);
    // Row objects are reused, so the one that was expanding for entry 14 may now show one of these
    // and must not carry its flag along.
    for (int i = 0; i <= 9; ++i) EXPECT_FALSE(Row(i)->IsExpanded);
    // The list answers again.
    Row(4)->Expand(300);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Height(4), 400);
}

TEST_F(ExpandableListTest, ResetAfterAnExpansionShowsTheTopWithNoRowExpanded) {
    Build(100);
    ScrollTo(2000);
    Row(22)->Expand(300);
    Seconds(0.6f);
    list->Reset();
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_FLOAT_EQ(Height(22), kRow);
    ExpectRows(0, 9);
    EXPECT_GT(Row(0)->removed + Row(1)->removed + Row(2)->removed, 0);  // rows went back first
}

// ---- the pool and the routine host ----------------------------------------------------------------

TEST_F(ExpandableListTest, APoolHandsOutItsObjectsAgainAndOnlyLogsAStranger) {
    GameObject* holder = ObjectPool::CreatePoolContainer(canvasObject, "pool");
    // The container is inactive, so whatever is parked under it is hidden.
    EXPECT_FALSE(holder->activeSelf());
    GameObject* shelf = Element("shelf", {0, 0}, {10, 10}, nullptr, false);
    int made = 0;
    const engine::Template prefab = [&made](GameObject& parent) {
        ++made;
        return parent.CreateChild("Thing");
    };
    ObjectPool hidden(prefab, 1, holder);
    EXPECT_EQ(made, 1);
    // Preset to the opposite of what is expected, so the call has to write it.
    bool instantiated = true;
    GameObject* first = hidden.GetObject(shelf, instantiated);
    EXPECT_FALSE(instantiated);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->parent(), shelf);
    // The single object made in advance is already out, so the pool has to make another.
    GameObject* second = hidden.GetObject(shelf, instantiated);
    EXPECT_TRUE(instantiated);
    hidden.ReturnObjectToPool(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), holder);
    EXPECT_EQ(hidden.GetObject(), first);
    EXPECT_EQ(hidden.CountInUse(), 2u);
    EXPECT_EQ(second->GetComponent<PoolObject>()->pool, &hidden);

    // With FadeGroup a returned object stays active and is hidden by its CanvasGroup instead:
    // alpha 0, with raycasts and interaction off. Handing it out sets alpha to 1.
    ObjectPool faded(prefab, 0, shelf, ObjectPool::PoolBehaviour::FadeGroup);
    GameObject* thing = faded.GetObject();
    auto* group = thing->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1);
    faded.ReturnObjectToPool(thing);
    EXPECT_TRUE(thing->activeSelf());
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);

    AllowLog("belongs to no pool");
    GameObject* stranger = Element("stranger", {0, 0}, {10, 10}, nullptr, false);
    hidden.ReturnObjectToPool(stranger);
    // An object the pool does not know is left as it was, with only a warning logged.
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("stranger belongs to no pool", engine::LogLevel::Warning));
}

// Writes through the pointer after the wait, so the flag must outlive the routine. In the test
// below it does, as 0.2 seconds covers the 0.1 waited.
engine::Routine SetAfter(bool* flag) {
    co_await engine::Wait(0.1);
    *flag = true;
}

TEST_F(ExpandableListTest, ARoutineStartedOnItsOwnHostRunsToItsEndAndTakesTheHostWithIt) {
    bool done = false;
    RoutineStarter::Start(SetAfter(&done));
    // The host is an object named "routine", present as soon as Start returns and gone once the
    // routine has ended.
    EXPECT_NE(scene->Find("routine"), nullptr);
    Seconds(0.2f);
    EXPECT_TRUE(done);
    EXPECT_EQ(scene->Find("routine"), nullptr);
}

}  // namespace
