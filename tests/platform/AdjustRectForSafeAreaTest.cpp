#include <gtest/gtest.h>

#include <string>

#include "engine/core/Display.h"
#include "platform/AdjustRectForSafeArea.h"
#include "support/UiTestScene.h"

using engine::DisplayInfo;
using engine::Rect;
using engine::Vec2;

namespace {

DisplayInfo DisplayOf(Vec2 size, Rect safe, std::vector<Rect> cutouts = {}) {
    DisplayInfo d;
    d.size = size;
    d.safeArea = safe;
    d.cutouts = std::move(cutouts);
    return d;
}

class SafeAreaFixture : public UiFixture {
protected:
    // A stretched panel whose tuning tells every aspect class apart.
    AdjustRectForSafeArea* Panel() {
        engine::GameObject* obj = canvasObject->CreateChild("Panel");
        obj->rect().Stretch();
        auto* p = obj->AddComponent<AdjustRectForSafeArea>();
        p->adjustForBannerAd = true;
        p->bannerHeightMobile = 100;
        p->bannerHeightLarge2 = 110;
        p->bannerHeightTable = 120;
        p->addWidthScreenNormal = 10;
        p->addHeightScreenNormal = 5;
        p->addWidthScreenRatioEqual2 = 20;
        p->addHeightcreenRatioEqual2 = 21;
        p->addOffSetMaxEqual2 = {1, 0};
        p->addOffSetMinEqual2 = {2, 0};
        p->addWidthScreenRatioLarge2 = 30;
        p->addHeightcreenRatioLarge2 = 31;
        p->addOffSetMaxLarge2 = {3, 0};
        p->addOffSetMinLarge2 = {4, 0};
        p->addWidthScreenRatioTablet = 40;
        p->addHeightcreenRatioTablet = 41;
        p->addOffSetMaxTablet = {-5, 0};
        p->addOffSetMinTablet = {6, 0};
        return p;
    }
};

struct FitCase {
    const char* name;
    DisplayInfo display;
    float widthSafe, heightSafe, banner;
    Vec2 offsetMax, offsetMin;  // on the panel, after ratio 2
};

class SafeAreaClasses : public SafeAreaFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SafeAreaClasses, InsetsFollowTheAspectClassTheSafeAreaAndTheCutouts) {
    const FitCase& c = GetParam();
    engine::Display::Pin(c.display);
    AdjustRectForSafeArea* panel = Panel();
    Frames(1);
    EXPECT_NEAR(panel->widthSafe, c.widthSafe, 1e-3f);
    EXPECT_NEAR(panel->heightSafe, c.heightSafe, 1e-3f);
    EXPECT_FLOAT_EQ(panel->bannerHeight, c.banner);
    const engine::RectTransform& r = panel->rectTransform();
    EXPECT_NEAR(r.offsetMax().x, c.offsetMax.x, 1e-3f);
    EXPECT_NEAR(r.offsetMax().y, c.offsetMax.y, 1e-3f);
    EXPECT_NEAR(r.offsetMin().x, c.offsetMin.x, 1e-3f);
    EXPECT_NEAR(r.offsetMin().y, c.offsetMin.y, 1e-3f);
    EXPECT_TRUE(engine::Log::Contains("Width : " + std::to_string(static_cast<int>(c.display.size.x)) + " - Height: "));
    EXPECT_TRUE(engine::Log::Contains("Width Screen Safe : "));
}

constexpr float k16x9 = 1920.0f / 1080.0f;

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaClasses,
    ::testing::Values(
        // No notch: no inset; only the ordinary phone's additions per unit of aspect, and the banner.
        FitCase{"NoNotch16x9", DisplayOf({1080, 1920}, {0, 0, 1080, 1920}), 10 * k16x9, 5 * k16x9, 100,
                {0, -10 * k16x9 / 2}, {0, 5 * k16x9 / 2 + 100}},
        // Exactly 2:1 takes the Equal2 values, not the Large2 or the ordinary phone's.
        FitCase{"Exactly2x1", DisplayOf({1080, 2160}, {0, 0, 1080, 2064}), 96 + 20, 21, 110, {1, -58},
                {2, 10.5f + 110}},
        // Taller: the Large2 values; a notch inside the unsafe band adds nothing to the inset, one
        // that reaches past it adds what lies below the band. The band at the top keeps only the top
        // edge in, one at the bottom only the bottom edge.
        FitCase{"Tall19_5x9WithNotch", DisplayOf({1080, 2340}, {0, 0, 1080, 2256}, {{350, 2256, 380, 84}}),
                84 + 30, 31, 110, {3, -57}, {4, 15.5f + 110}},
        FitCase{"NotchPastTheInset", DisplayOf({1080, 2340}, {0, 0, 1080, 2300}, {{350, 2256, 380, 84}}),
                40 + 30 + 44, 31, 110, {3, -57}, {4, 15.5f + 110}},
        FitCase{"BandsTopAndBottom", DisplayOf({1080, 2340}, {0, 34, 1080, 2222}), 84 + 30, 34 + 31, 110, {3, -57},
                {4, 32.5f + 110}},
        FitCase{"Tablet4x3", DisplayOf({1536, 2048}, {0, 0, 1536, 2048}), 40, 41, 120, {-5, -20}, {6, 20.5f + 120}},
        // The safe area is cut to whole pixels before the inset is taken.
        FitCase{"SafeAreaInWholePixels", DisplayOf({1080, 2340}, {0, 0, 1080, 2255.6f}), 85 + 30, 31, 110,
                {3, -57.5f}, {4, 15.5f + 110}},
        // Landscape: the insets go to the sides, the banner still to the bottom.
        FitCase{"Landscape", DisplayOf({1920, 1080}, {0, 0, 1920, 1080}), 10 * k16x9, 5 * k16x9, 100,
                {-10 * k16x9 / 2, 0}, {5 * k16x9 / 2, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeAreaFixture, WithoutBannerRoomOnlyTheInsetsApply) {
    engine::Display::Pin(DisplayOf({1080, 2160}, {0, 0, 1080, 2064}));
    AdjustRectForSafeArea* panel = Panel();
    panel->adjustForBannerAd = false;
    Frames(1);
    EXPECT_FLOAT_EQ(panel->bannerHeight, 0);
    EXPECT_FLOAT_EQ(panel->rectTransform().offsetMin().y, 10.5f);  // the bottom edge: no band there, the 2:1 addition only
}

TEST_F(SafeAreaFixture, ARatioThatIsNotPositiveNeverMovesThePanel) {
    engine::Display::Pin(DisplayOf({1080, 2340}, {0, 0, 1080, 2256}, {{350, 2256, 380, 84}}));
    for (const float ratio : {0.0f, -2.0f}) {
        AdjustRectForSafeArea* panel = Panel();
        panel->ratio = ratio;
        panel->rectTransform().SetOffsetMax({0, -7});
        Frames(3);
        EXPECT_EQ(panel->rectTransform().offsetMax(), Vec2(0, -7)) << ratio;
        EXPECT_EQ(panel->rectTransform().offsetMin(), Vec2(0, 0)) << ratio;
    }
}

// Fitted once at start, a panel kept the first window's insets after every resize.
TEST_F(SafeAreaFixture, ANewSizeOrSafeAreaIsFittedAgainAndAZeroSideIsSkipped) {
    engine::Display::Pin(DisplayOf({1080, 1920}, {0, 0, 1080, 1920}));
    AdjustRectForSafeArea* panel = Panel();
    panel->addWidthScreenNormal = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(panel->rectTransform().offsetMax().y, 0);

    engine::Display::Pin(DisplayOf({1080, 2340}, {0, 0, 1080, 2256}));  // the window turns into a tall phone
    Frames(1);
    EXPECT_FLOAT_EQ(panel->widthSafe, 84 + 30);
    EXPECT_FLOAT_EQ(panel->rectTransform().offsetMax().y, -57);

    engine::Display::Pin(DisplayOf({1080, 2340}, {0, 0, 1080, 2196}));  // only the safe area changes
    Frames(1);
    EXPECT_FLOAT_EQ(panel->rectTransform().offsetMax().y, -87);

    engine::Display::Pin(DisplayOf({0, 2340}, {0, 0, 0, 2196}));  // minimised: nothing to fit to
    Frames(1);
    EXPECT_FLOAT_EQ(panel->widthSafe, 144 + 30);
    EXPECT_FLOAT_EQ(panel->rectTransform().offsetMax().y, -87);
}

}  // namespace
