#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/backend/FontCache.h"
#include "engine/backend/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "tools/Autoplay.h"

namespace {

class DamageDrawingTest : public GameFixture {
protected:
    void TearDown() override {
        engine::UiSystem::Of(*scene).renderHook = nullptr;
        GameFixture::TearDown();
    }
};

// Two levels played from a fresh save (the gift, drags, words flying to the clues, the win popup and
// its coins, the next level): every frame drawn by its changed rectangles only is the frame drawn
// whole, pixel for pixel, and most frames change a small part of the screen.
TEST_F(DamageDrawingTest, FramesDrawnByTheirChangesEqualFramesDrawnWhole) {
    Boot();
    std::string error;
    auto damaged = engine::Renderer::CreateOffscreen(540, 960, &error);
    auto whole = engine::Renderer::CreateOffscreen(540, 960, &error);
    ASSERT_TRUE(damaged && whole) << error;
    whole->damageTracking = false;

    long frames = 0, drawn = 0, mismatched = 0, partial = 0;
    std::vector<double> changed;  // the fraction of the screen each drawn frame redrew
    engine::UiSystem::Of(*scene).renderHook = [&](engine::Scene& s) {
        ++frames;
        const bool a = damaged->RenderSceneIfChanged(s);
        const bool b = whole->RenderSceneIfChanged(s);
        EXPECT_EQ(a, b) << "frame " << frames;
        if (!a) return;
        ++drawn;
        double area = 0;
        for (const auto& box : damaged->damage()) area += static_cast<double>(box.w) * box.h;
        changed.push_back(area / (540.0 * 960.0));
        if (changed.back() < 1) ++partial;
        if (damaged->Capture().rgba != whole->Capture().rgba && ++mismatched <= 3)
            ADD_FAILURE() << "frame " << frames << " differs from the frame drawn whole";
    };
    std::ostringstream out;
    Autoplay driver(*scene, 2, out);
    while (driver.Step() && frames < 4000) {
        runner->RunFrames(1);
        driver.FrameDone(0);
    }
    EXPECT_EQ(driver.totals().levelsWon, 2) << out.str();
    EXPECT_EQ(mismatched, 0);
    ASSERT_GT(drawn, 100);
    EXPECT_GT(partial, drawn / 2);
    std::sort(changed.begin(), changed.end());
    EXPECT_LT(changed[changed.size() / 2], 0.25) << "median share of the screen redrawn";
}

}  // namespace
