#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiLayoutTest : public UiFixture {
protected:
    // A 400 x 100 row with children of the given widths (height 50).
    HorizontalLayoutGroup* Row(std::initializer_list<float> widths) {
        row = Element("row", {0, 0}, {400, 100}, nullptr, false);
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        int i = 0;
        for (float w : widths) Element(std::string("c").append(std::to_string(i++)), {0, 0}, {w, 50}, row);
        return group;
    }
    // Left edge of child i measured from the row's left edge, and its top measured down from the row's top.
    float Left(int i) const {
        const RectTransform& c = row->child(static_cast<std::size_t>(i))->rect();
        return c.localPosition().x + c.rect().x - row->rect().rect().x;
    }
    float Top(int i) const {
        const RectTransform& c = row->child(static_cast<std::size_t>(i))->rect();
        return row->rect().rect().y + row->rect().rect().height - (c.localPosition().y + c.rect().y + c.rect().height);
    }
    float Width(int i) const { return row->child(static_cast<std::size_t>(i))->rect().rect().width; }
    GameObject* row = nullptr;
};

struct AlignCase {
    TextAnchor alignment;
    float firstLeft, firstTop;
};

TEST_F(UiLayoutTest, HorizontalPaddingSpacingAndAlignment) {
    // Children 100 + 60 with spacing 10 and padding 20/30 (left/right), 5/15 (top/bottom) in 400 x 100:
    // free width 400 - 50 - 170 = 180, free height 100 - 20 - 50 = 30.
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 20, 5},    {TextAnchor::MiddleCenter, 110, 20}, {TextAnchor::LowerRight, 200, 35},
        {TextAnchor::UpperRight, 200, 5},  {TextAnchor::LowerLeft, 20, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        if (row) scene->Destroy(row);
        Frames(1);
        auto* g = Row({100, 60});
        g->padding = {20, 30, 5, 15};
        g->spacing = 10;
        g->childAlignment = c.alignment;
        Frames(1);
        EXPECT_NEAR(Left(0), c.firstLeft, 1e-3);
        EXPECT_NEAR(Left(1), c.firstLeft + 110, 1e-3);
        EXPECT_NEAR(Top(0), c.firstTop, 1e-3);
        EXPECT_NEAR(Width(0), 100, 1e-3);  // sizes are the children's own
    }
}

TEST_F(UiLayoutTest, ForceExpandWithControlSharesTheWidth) {
    auto* g = Row({100, 60, 40});
    g->spacing = 20;
    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    row->child(0)->AddComponent<LayoutElement>()->preferredWidth = 100;
    row->child(1)->AddComponent<LayoutElement>()->preferredWidth = 60;
    auto* third = row->child(2)->AddComponent<LayoutElement>();
    third->preferredWidth = 40;
    third->flexibleWidth = 2;  // takes two shares of the surplus
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->rect());
    // Surplus 400 - 200 - 40 = 160 in 4 shares of 40.
    EXPECT_NEAR(Width(0), 140, 1e-3);
    EXPECT_NEAR(Width(1), 100, 1e-3);
    EXPECT_NEAR(Width(2), 120, 1e-3);
    EXPECT_NEAR(Left(2), 140 + 20 + 100 + 20, 1e-3);
}

TEST_F(UiLayoutTest, ForceExpandWithoutControlSpreadsTheSlots) {
    auto* g = Row({100, 100});
    g->childForceExpandWidth = true;
    g->childAlignment = TextAnchor::MiddleCenter;
    Frames(1);
    // Two 200-wide slots, each child centred in its own.
    EXPECT_NEAR(Left(0), 50, 1e-3);
    EXPECT_NEAR(Left(1), 250, 1e-3);
    EXPECT_NEAR(Width(1), 100, 1e-3);
}

TEST_F(UiLayoutTest, ChangesAreLaidOutInTheSameFrameAndMovesSurviveUntilThen) {
    auto* g = Row({50, 50});
    g->spacing = 10;
    Frames(1);
    EXPECT_NEAR(Left(1), 60, 1e-3);

    // An animation may move a child; nothing in the layout changed, so it stays moved.
    row->child(1)->rect().anchoredPosition.y += 30;
    Frames(3);
    EXPECT_NEAR(Top(1), -30, 1e-3);

    // A new child, a resized child and a hidden child each re-lay the row out that frame.
    Element("late", {0, 0}, {70, 50}, row);
    Frames(1);
    EXPECT_NEAR(Top(1), 0, 1e-3);
    EXPECT_NEAR(Left(2), 120, 1e-3);
    row->child(0)->rect().sizeDelta.x = 80;
    Frames(1);
    EXPECT_NEAR(Left(1), 90, 1e-3);
    row->child(0)->SetActive(false);
    Frames(1);
    EXPECT_NEAR(Left(1), 0, 1e-3);
    EXPECT_NEAR(Left(2), 60, 1e-3);
}

TEST_F(UiLayoutTest, VerticalListWithFitterGrowsDownFromTheTop) {
    GameObject* content = Element("content", {0, 0}, {300, 0}, nullptr, false);
    content->rect().pivot = {0.5f, 1};
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 10, 10};
    v->spacing = 5;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Element("row" + std::to_string(i), {0, 0}, {10, 40 + 10.0f * i}, content);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content->rect());
    // 10 + 40 + 5 + 50 + 5 + 60 + 10
    EXPECT_NEAR(content->rect().rect().height, 180, 1e-3);
    EXPECT_NEAR(content->rect().position().y, 0, 1e-4);  // the pivot at the top stays put
    const RectTransform& third = content->child(2)->rect();
    EXPECT_NEAR(third.anchoredPosition.y, -(10 + 40 + 5 + 50 + 5 + 30), 1e-3);
    EXPECT_NEAR(third.rect().width, 300, 1e-3);  // controlled and expanded across
}

TEST_F(UiLayoutTest, NestedGroupsAreSizedInsideOut) {
    GameObject* outer = Element("outer", {0, 0}, {500, 500}, nullptr, false);
    auto* v = outer->AddComponent<VerticalLayoutGroup>();
    v->childControlHeight = true;
    v->spacing = 10;
    for (int r = 0; r < 2; ++r) {
        GameObject* inner = Element("inner" + std::to_string(r), {0, 0}, {500, 1}, outer, false);
        auto* h = inner->AddComponent<HorizontalLayoutGroup>();
        h->padding = {0, 0, 4, 4};
        for (int i = 0; i <= r; ++i) Element("tile", {0, 0}, {60, 60 + 20.0f * r}, inner);
    }
    Frames(1);
    EXPECT_NEAR(outer->child(0)->rect().rect().height, 68, 1e-3);
    EXPECT_NEAR(outer->child(1)->rect().rect().height, 88, 1e-3);
    EXPECT_NEAR(outer->child(1)->rect().anchoredPosition.y, -(68 + 10 + 44), 1e-3);
}

TEST_F(UiLayoutTest, GridFillsRowsAndCountsColumns) {
    row = Element("grid", {0, 0}, {350, 400}, nullptr, false);
    auto* g = row->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {20, 10};
    for (int i = 0; i < 7; ++i) Element("cell", {0, 0}, {1, 1}, row);
    Frames(1);
    EXPECT_EQ(g->columnCount(), 3);  // 3 x 100 + 2 x 20 = 340 fits in 350
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_NEAR(Left(4), 120, 1e-3);
    EXPECT_NEAR(Top(4), 60, 1e-3);
    EXPECT_NEAR(Left(6), 0, 1e-3);
    EXPECT_NEAR(Top(6), 120, 1e-3);
    EXPECT_NEAR(Width(6), 100, 1e-3);

    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    Frames(1);
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_NEAR(Top(6), 180, 1e-3);
}

}  // namespace

// A group resized by an outer group through a plain object in between (a stretched holder inside a row)
// is laid out again in the same frame, not left at its old width.
TEST_F(UiLayoutTest, GroupResizedThroughAPlainParentIsRelaidInTheSameFrame) {
    GameObject* outer = Element("outer", {0, 0}, {500, 300}, nullptr, false);
    auto* v = outer->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    GameObject* plainRow = Element("row", {0, 0}, {10, 100}, outer, false);
    GameObject* holder = Element("holder", {0, 0}, {0, 0}, plainRow, false);
    holder->rect().Stretch();
    holder->AddComponent<HorizontalLayoutGroup>()->childAlignment = TextAnchor::MiddleCenter;
    GameObject* tile = Element("tile", {0, 0}, {60, 60}, holder);
    Frames(1);
    EXPECT_NEAR(tile->rect().anchoredPosition.x, 250, 1e-3);
    outer->rect().sizeDelta.x = 800;
    Frames(1);
    EXPECT_NEAR(plainRow->rect().rect().width, 800, 1e-3);
    EXPECT_NEAR(tile->rect().anchoredPosition.x, 400, 1e-3);
}
