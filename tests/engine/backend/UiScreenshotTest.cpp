/*
 * Drives RenderScreenshot end to end on the demo scene, then loads the written picture back to
 * check its size and single pixels; a second test checks the error text of refused calls. The
 * resource root and the font and sprite caches outlast a test, so the fixture swaps the root and
 * empties the caches both before and after.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/FontCache.h"
#include "engine/backend/FrontEnd.h"
#include "engine/backend/ImageFile.h"
#include "engine/ui/SpriteLoader.h"
#include "support/UiDemoScene.h"
#include "support/UiTestScene.h"
#include "support/BuildPaths.h"

using namespace engine;

namespace {

class UiScreenshotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        oldRoot = Resources::Root();
        Resources::SetRoot(uidemo::FindBuiltAssets(VELMORA_SOURCE_ASSETS));
        FontCache::Instance().Clear();
        SpriteLoader::Clear();
        // The process id keeps test programs running side by side from overwriting each other's
        // picture.
        out = std::filesystem::temp_directory_path() / ("velmora-ui-shot-" + std::to_string(::getpid()) + ".png");
    }
    void TearDown() override {
        if (!std::getenv("VELMORA_KEEP_SHOTS")) std::filesystem::remove(out);
        Resources::SetRoot(oldRoot);
        FontCache::Instance().Clear();
        SpriteLoader::Clear();
        EngineFixture::TearDown();
    }
    std::filesystem::path oldRoot, out;
};

TEST_F(UiScreenshotTest, RendersTheFrameReachedAtTheReferenceSizeWithoutADisplay) {
    uidemo::Demo demo = uidemo::Build(*scene);
    demo.burst->Play();
    // A red marker drawn last, so its pixels can be checked exactly.
    GameObject* marker = uidemo::Box(demo.canvas, "marker", {-500, -900}, {40, 40}, nullptr, Color::FromRgba8(255, 0, 0));
    GameObject* hidden = uidemo::Box(demo.canvas, "hidden", {500, -900}, {40, 40}, nullptr, Color::FromRgba8(0, 255, 0));
    hidden->AddComponent<CanvasGroup>()->alpha = 0;
    std::string error;
    ASSERT_TRUE(RenderScreenshot(*scene, out, 0.5f, &error)) << error;
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(Time::frameCount(), 30);

    const auto img = ImageFile::Load(out);
    ASSERT_TRUE(img);
    // At this size the canvas origin is the picture's centre (540, 960) and y is flipped: x = 540
    // - 500 = 40, y = 960 + 900 = 1860.
    EXPECT_EQ(img->width, 1080);
    EXPECT_EQ(img->height, 1920);
    // Canvas (-500, -900) is screen (40, 1860).
    EXPECT_EQ(img->At(40, 1860, 0), 255u);
    EXPECT_EQ(img->At(40, 1860, 1), 0u);
    // The hidden box would give a green of 255 here if its group's alpha were ignored.
    EXPECT_LT(img->At(1040, 1860, 1), 200u);  // invisible under a zero-alpha group
    (void)marker;
}

TEST_F(UiScreenshotTest, RefusesABadDurationAndAnUnwritablePath) {
    uidemo::Build(*scene, false);
    std::string error;
    EXPECT_FALSE(RenderScreenshot(*scene, out, -1, &error));
    EXPECT_NE(error.find("--after"), std::string::npos);
    // The duration is valid this time, so the refusal has to come from the path.
    EXPECT_FALSE(RenderScreenshot(*scene, "/nonexistent-dir/x.png", 0.1f, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
