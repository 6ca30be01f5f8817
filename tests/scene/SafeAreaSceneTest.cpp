/*
 * Checks the game's layout on several device shapes, and the device profiles that describe them.
 * The parameterised test loads a profile by name, pins its display, boots the game, opens the
 * first level and compares the screen boxes of header, banner, clues, board and tiles. The plain
 * tests need no scene: they check the shipped list and the conversion from a profile to the
 * display information the layout test relies on. Profile data counts from the top and display data
 * from the bottom, so the sums below flip between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "engine/core/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "platform/AdjustRectForSafeArea.h"
#include "platform/DeviceProfile.h"
#include "platform/HouseAdsProvider.h"
#include "support/GameFixture.h"
#include "scene/SafeAreaSceneBuilder.h"
#include "support/ScriptRun.h"

namespace {

// Top, bottom, left and right of an object on the screen, in pixels from the top-left corner.
struct Box {
    // Heights grow downwards, so bottom is the larger number and "above" means smaller.
    float top, bottom, left, right;
};

class DeviceScreens : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Boots the game on the profile as the program does headless, and opens the first level.
    void Start(const DeviceProfile& profile) {
        // Pinned before Boot, so the scene is built with this profile's display already in place.
        engine::Display::Pin(profile.Display());
        Boot();
        CloseStartPopups();
        // Canvases are fitted to the frame before Play is tapped, so the tap and the later
        // measurements use the same layout.
        for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());
        const ScriptResult r = RunScript(*scene, *runner, "tap Play\nwait 2.5\n");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    Box On(const char* path) const {
        engine::GameObject* g = scene->Find(path);
        EXPECT_NE(g, nullptr) << path;
        return On(g);
    }
    Box On(const engine::GameObject* g) const {
        if (!g) return {};
        const engine::EventSystem& events = engine::EventSystem::Of(*scene);
        // Starts inside out, so the first corner replaces all four values. Taking the extremes of
        // the corners also gives the enclosing box of a rotated object.
        Box b{1e9f, -1e9f, 1e9f, -1e9f};
        for (const engine::Vec2 c : g->rect().GetWorldCorners()) {
            const engine::Vec2 s = events.WorldToScreen(c);
            b.top = std::min(b.top, s.y), b.bottom = std::max(b.bottom, s.y);
            b.left = std::min(b.left, s.x), b.right = std::max(b.right, s.x);
        }
        return b;
    }
};

// On every profile the header and the screen's top sit below the cutouts, the bottom panel above
// the banner, and the board between the word banner and the clue lines.
TEST_P(DeviceScreens, TheGameScreenKeepsClearOfTheNotchAndTheBanner) {
    std::string why;
    const auto profiles = DeviceProfile::LoadAll(&why);
    ASSERT_TRUE(profiles) << why;
    const auto it = std::find_if(profiles->begin(), profiles->end(), [](const auto& p) { return p.name == GetParam(); });
    ASSERT_NE(it, profiles->end());
    Start(*it);

    const engine::DisplayInfo& d = engine::Display::Current();
    const float px = engine::Display::FramePixels().y / d.size.y;  // device pixels to frame pixels
    // The safe area is measured from the bottom, so what is left above it is the top inset. With a
    // height of 2000, y 40 and safe height 1880 that is 80 device pixels, then scaled to the
    // frame.
    float unsafeTop = (d.size.y - d.safeArea.y - d.safeArea.height) * px;
    // A cutout's y is its lower edge, so size minus y is how far it reaches down: 2000 - 1940 =
    // 60. The deeper of inset and cutouts decides.
    for (const engine::Rect& c : d.cutouts) unsafeTop = std::max(unsafeTop, (d.size.y - c.y) * px);
    for (const char* top : {"Canvas/HeaderSafeArea/Header/TextInfor0", "Canvas/HeaderSafeArea/Header/GoldContainer",
                            "Canvas/Game/TopSafeArea/Settings", "Canvas/Game/GameTop/HintPanel"})
        EXPECT_GE(On(top).top, unsafeTop) << top;

    const Box banner = On("Canvas/Ads/AdBanner");
    ASSERT_TRUE(scene->FindObjectOfType<HouseAdsProvider>()->BannerOnScreen());
    EXPECT_NEAR(banner.bottom, engine::Display::FramePixels().y, 0.5f);
    const Box bottom = On("Canvas/Game/BottomPanel");
    EXPECT_LE(bottom.bottom, banner.top + 0.01f);
    const Box clues = On("Canvas/Game/BottomPanel/LevelHints");
    const Box board = On("Canvas/Game/BottomPanel/Board");
    EXPECT_LE(clues.bottom, bottom.bottom - kBoosterStrip + 0.01f);  // room for the boosters below
    // Finds the highest active clue line. Starting from the panel's bottom lets the ASSERT below
    // fail when no line is active, instead of comparing the board with nothing.
    float firstClue = clues.bottom;
    for (const auto& line : scene->Find("Canvas/Game/BottomPanel/LevelHints")->children())
        if (line->activeSelf()) firstClue = std::min(firstClue, On(line.get()).top);
    ASSERT_LT(firstClue, clues.bottom);
    EXPECT_LE(board.bottom, firstClue);
    EXPECT_GE(board.top, On("Canvas/Game/GameTop/SelectedWord").bottom);
    // The open layer's tiles lie inside the board area.
    auto* manager = scene->FindObjectOfType<WordHexaContainerManager>();
    ASSERT_TRUE(manager && manager->GetCurrentWordHexaLayer());
    for (const auto& tile : manager->GetCurrentWordHexaLayer()->GetWordHexaObjsInGame()) {
        // Half a pixel of slack on each side absorbs rounding in the tile positions.
        const Box t = On(&tile->gameObject());
        EXPECT_GE(t.top, board.top - 0.5f);
        EXPECT_LE(t.bottom, board.bottom + 0.5f);
        EXPECT_GE(t.left, board.left - 0.5f);
        EXPECT_LE(t.right, board.right + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DeviceScreens,
                         ::testing::Values("phone-16x9", "phone-notch", "phone-2x1", "phone-20x9", "tablet-4x3"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so phone-16x9 becomes phone_16x9.
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// The profiles the program offers: each kind of screen the game is fitted for, each a possible one.
TEST(DeviceProfileTest, TheShippedProfilesCoverEveryAspectClass) {
    // No fixture runs for this test, so it sets the resource root itself before the profiles are
    // loaded.
    engine::Resources::SetRoot(BuiltAssets());
    std::string why;
    const auto profiles = DeviceProfile::LoadAll(&why);
    ASSERT_TRUE(profiles) << why;
    std::vector<double> aspects;
    bool notch = false;
    for (const DeviceProfile& p : *profiles) {
        EXPECT_EQ(p.Problem(), "") << p.name;
        aspects.push_back(static_cast<double>(p.height) / p.width);
        // Entries 2 and 3 of a cutout are its width and height. One more than twice as wide as it
        // is high counts as a notch, which a round camera hole is not.
        notch = notch || (!p.cutouts.empty() && p.cutouts[0][2] > p.cutouts[0][3] * 2);
    }
    // Compared with a tiny tolerance because the ratios are not exact in binary; 2340 / 1080, for
    // one, is 19.5 / 9.
    for (const double wanted : {16.0 / 9, 19.5 / 9, 2.0, 20.0 / 9, 4.0 / 3})
        EXPECT_NE(std::find_if(aspects.begin(), aspects.end(), [&](double a) { return std::abs(a - wanted) < 1e-9; }),
                  aspects.end())
            << wanted;
    EXPECT_TRUE(notch);
    EXPECT_NE(DeviceProfile::Listing(*profiles).find("phone-notch  1080 x 2340  19.5:9"), std::string::npos);
}

// Profiles are measured from the top as makers describe them; the display is measured from the
// bottom as platforms report it.
TEST(DeviceProfileTest, AProfileBecomesTheDisplayThePlatformWouldReport) {
    DeviceProfile p;
    p.name = "t";
    p.width = 1000;
    p.height = 2000;
    p.safeInsets = {10, 80, 20, 40};
    p.cutouts = {{400, 0, 200, 60}};
    const engine::DisplayInfo d = p.Display();
    EXPECT_EQ(d.size, engine::Vec2(1000, 2000));
    // Insets run left, top, right, bottom. The width is 1000 - 10 - 20 = 970, the height 2000 - 80
    // - 40 = 1880, and y is the bottom inset, 40.
    EXPECT_EQ(d.safeArea, (engine::Rect{10, 40, 970, 1880}));
    ASSERT_EQ(d.cutouts.size(), 1u);
    // The 60 high cutout touching the top ends up at 2000 - 0 - 60 = 1940 from the bottom.
    EXPECT_EQ(d.cutouts[0], (engine::Rect{400, 1940, 200, 60}));
    // The window keeps the profile's shape: 960 * 1000 / 2000 = 480.
    EXPECT_EQ(p.WindowWidth(960), 480);

    // Each entry breaks one rule. Insets of 1200 and 800 use up the full height of 2000, and a
    // cutout from 900 with width 200 ends at 1100, past the width of 1000.
    const std::pair<const char*, std::function<void(DeviceProfile&)>> bad[] = {
        {"no safe area", [](DeviceProfile& q) { q.safeInsets = {0, 1200, 0, 800}; }},
        {"negative", [](DeviceProfile& q) { q.safeInsets = {-1, 0, 0, 0}; }},
        {"outside", [](DeviceProfile& q) { q.cutouts = {{900, 0, 200, 60}}; }},
        {"size", [](DeviceProfile& q) { q.width = 0; }},
        {"corner", [](DeviceProfile& q) { q.cornerRadius = 600; }},
    };
    for (const auto& [name, spoil] : bad) {
        // A new copy of the good profile each time, so faults do not add up and each refusal comes
        // from its own change.
        DeviceProfile q = p;
        spoil(q);
        EXPECT_NE(q.Problem(), "") << name;
    }
}

}  // namespace
