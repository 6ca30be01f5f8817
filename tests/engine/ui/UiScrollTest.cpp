/*
 * Drives a 400 pixel tall scroll view with simulated pointer input, one frame at a time, and
 * checks where the content comes to rest. Fling turns a drag into Press, Move and Release calls
 * with frames between them, and y() reads the result, which grows as the content moves up. Tests
 * that need to look at the content while the finger is still down skip Fling's release and do it
 * themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// A 400 x 400 viewport over a 400 x 1000 content hanging from its top: scroll range 0..600.
class UiScrollTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = Element("view", {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        content = Element("content", {0, 0}, {0, 1000}, view, false);
        // The anchors stretch across the parent, so a width of 0 means the full 400. Anchor and
        // pivot both sit at the top edge, which makes y = 0 the top position and y = 600 the
        // bottom.
        content->rect().anchorMin = {0, 1};
        content->rect().anchorMax = {1, 1};
        content->rect().pivot = {0.5f, 1};
        content->AddComponent<Image>();
        scroll->content = &content->rect();
        Frames(1);
    }
    float y() const { return content->rect().anchoredPosition.y; }
    // Drags by dy canvas pixels (positive: finger up) in `steps` frames after the drag has begun
    // (the drag starts where the finger is once past the threshold), then releases.
    void Fling(float dy, int steps, bool release = true) {
        // The move that begins the drag goes 20 pixels against dy, and the content then follows
        // the whole of dy. For dy = 200 in 4 steps the finger goes to -20, then 30, 80, 130 and
        // 180.
        const float start = dy > 0 ? -20.0f : 20.0f;
        Press({0, 0});
        Move({0, start});
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Move({0, start + dy * static_cast<float>(i) / static_cast<float>(steps)});
            Frames(1);
        }
        if (release) {
            Release({0, start + dy});
            Frames(1);
        }
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UiScrollTest, DragFollowsTheFingerAndInertiaCarriesOnThenStops) {
    Fling(200, 4, false);
    EXPECT_NEAR(y(), 200, 1e-3);
    EXPECT_GT(scroll->velocity.y, 1000);  // 50 px a frame
    // The last Move left the finger at 180, so the release adds no movement of its own.
    Release({0, 180});
    Frames(1);
    const float after = y();
    EXPECT_GT(after, 200);
    Seconds(5);
    // Exact equality: the slowdown has to end in a true zero, not in a tiny remaining speed.
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_GT(y(), after);
    EXPECT_LE(y(), 600 + 1e-3);
}

TEST_F(UiScrollTest, ElasticOverscrollRubberBandsAndSpringsBack) {
    Fling(-300, 3, false);  // pulling down past the top
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -300);  // resisted
    EXPECT_NEAR(y(), -ScrollRect::RubberDelta(300, 400), 1e-3);
    Release({0, -300});
    Seconds(1);
    EXPECT_NEAR(y(), 0, 0.5);
    EXPECT_EQ(scroll->velocity.y, 0);
}

TEST_F(UiScrollTest, ClampedNeverLeavesTheRange) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Fling(-300, 3, false);
    EXPECT_NEAR(y(), 0, 1e-3);
    Release({0, -300});
    Frames(1);
    Fling(2000, 2);
    // The highest position over all sampled frames is kept because the final value alone would
    // hide an overshoot that came back.
    float most = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        most = std::max(most, y());
    }
    EXPECT_NEAR(y(), 600, 1e-3);
    EXPECT_LE(most, 600 + 1e-3);
}

TEST_F(UiScrollTest, ValueChangesAreReportedAndNormalised) {
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p.y); });
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
    // Moved directly, without a pointer: the next frame must still notice and report it.
    content->rect().anchoredPosition.y = 600;
    Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen.back(), 0, 1e-4);
    // Normalised 1 is the top and 0 the bottom, so 0.5 gives 600 * (1 - 0.5) = 300.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 300, 1e-3);
    Frames(1);
    EXPECT_EQ(seen.size(), 2u);
    Frames(3);
    EXPECT_EQ(seen.size(), 2u);  // nothing moved
}

TEST_F(UiScrollTest, StopAndDisableHoldTheContent) {
    Fling(200, 2);
    scroll->StopMovement();
    const float at = y();
    Frames(10);
    EXPECT_NEAR(y(), at, 1e-3);

    scroll->SetEnabled(false);
    Fling(100, 2);
    Frames(10);
    EXPECT_NEAR(y(), at, 1e-3);
    scroll->SetEnabled(true);
    Fling(100, 2);
    EXPECT_GT(y(), at + 99);
}

TEST_F(UiScrollTest, ContentShorterThanTheViewStaysAtTheTop) {
    // 300 is less than the 400 of the view, so there is nothing to scroll and the pull must return
    // to 0.
    content->rect().sizeDelta.y = 300;
    Frames(1);
    Fling(150, 3);
    Seconds(1);
    EXPECT_NEAR(y(), 0, 0.5);
}

TEST_F(UiScrollTest, TheViewportClipsWhatScrollsOut) {
    EXPECT_NE(view->GetComponent<RectMask2D>(), nullptr);
    // The content's top is at canvas y = 200, so the row's centre lies at 150. Raising the content
    // by 300 puts it at 450, outside the view.
    GameObject* row = Element("row", {0, -50}, {400, 100}, content);
    row->rect().anchorMin = row->rect().anchorMax = {0.5f, 1};
    EXPECT_EQ(events->RaycastTopmost(Screen({0, 150})), row);
    content->rect().anchoredPosition.y = 300;  // the row is now above the viewport
    EXPECT_NE(events->RaycastTopmost(Screen({0, 450})), row);
}

}  // namespace
