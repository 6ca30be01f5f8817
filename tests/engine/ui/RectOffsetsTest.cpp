#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class RectOffsetsTest : public UiFixture {};

// The rectangle's edges in the parent's space: left, bottom, right, top.
Rect Edges(const RectTransform& r) {
    const Vec3 p = r.localPosition();
    const Rect own = r.rect();
    return {p.x + own.x, p.y + own.y, own.width, own.height};
}

// Each setter moves its own corner and leaves the opposite one where it was, whatever the pivot.
TEST_F(RectOffsetsTest, SettingOneCornerKeepsTheOtherInPlace) {
    GameObject* parent = Element("parent", {0, 0}, {1000, 2000}, nullptr, false);
    for (const Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 1}, Vec2{0.25f, 0.8f}}) {
        RectTransform& r = Element("panel", {0, 0}, {0, 0}, parent, false)->rect();
        r.Stretch();
        r.pivot = pivot;
        r.SetOffsetMin({30, 490});
        r.SetOffsetMax({-30, -700});
        EXPECT_EQ(r.offsetMin(), Vec2(30, 490));
        EXPECT_EQ(r.offsetMax(), Vec2(-30, -700));
        const Rect e = Edges(r);
        EXPECT_FLOAT_EQ(e.x, -500 + 30);
        EXPECT_FLOAT_EQ(e.y, -1000 + 490);
        EXPECT_FLOAT_EQ(e.x + e.width, 500 - 30);
        EXPECT_FLOAT_EQ(e.y + e.height, 1000 - 700);
        r.SetOffsetMin({0, 120});  // the top edge stays at 700 below the top
        EXPECT_FLOAT_EQ(Edges(r).y + Edges(r).height, 1000 - 700);
        EXPECT_FLOAT_EQ(Edges(r).y, -1000 + 120);
    }
}

struct FrameCase {
    const char* name;
    Vec2 display;
    Vec2 frame;
};

class DisplayFrames : public ::testing::TestWithParam<FrameCase> {
protected:
    void TearDown() override { Display::Reset(); }
};

// Headless frames keep the reference width on tall screens and the reference height on wide ones.
TEST_P(DisplayFrames, FramePixelsFollowTheDisplaysAspect) {
    DisplayInfo d;
    d.size = GetParam().display;
    d.safeArea = {0, 0, d.size.x, d.size.y};
    Display::Pin(d);
    EXPECT_EQ(Display::FramePixels(), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayFrames,
                         ::testing::Values(FrameCase{"Reference", {1080, 1920}, {1080, 1920}},
                                           FrameCase{"HalfSize", {540, 960}, {1080, 1920}},
                                           FrameCase{"Tall", {1080, 2340}, {1080, 2340}},
                                           FrameCase{"Tablet", {1536, 2048}, {1440, 1920}},
                                           FrameCase{"ZeroSide", {0, 960}, {1080, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pinned device stays the display whatever the window does; unpinned, the window is the display.
TEST(DisplayTest, AWindowIsTheDisplayUnlessADeviceIsPinned) {
    Display::Reset();
    Display::FollowWindow({540, 960});
    EXPECT_EQ(Display::Current().size, Vec2(540, 960));
    EXPECT_EQ(Display::Current().safeArea, (Rect{0, 0, 540, 960}));
    Display::FollowWindow({0, 960});  // a minimised window says nothing about the screen
    EXPECT_EQ(Display::Current().size, Vec2(540, 960));
    DisplayInfo phone;
    phone.size = {1080, 2340};
    phone.safeArea = {0, 0, 1080, 2256};
    phone.cutouts = {{350, 2256, 380, 84}};
    Display::Pin(phone);
    Display::FollowWindow({443, 960});
    EXPECT_EQ(Display::Current(), phone);
    EXPECT_TRUE(Display::IsPinned());
    Display::Reset();
    EXPECT_FALSE(Display::IsPinned());
    EXPECT_EQ(Display::Current().size, Vec2(1080, 1920));
}

}  // namespace
