#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/FontCache.h"
#include "engine/backend/Renderer.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/UiSystem.h"
#include "support/UiDemoScene.h"
#include "support/UiTestScene.h"
#include "support/BuildPaths.h"

using namespace engine;

namespace {

// The default window: the art is drawn at half its size.
class RendererTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        oldRoot = Resources::Root();
        Resources::SetRoot(uidemo::FindBuiltAssets(VELMORA_SOURCE_ASSETS));
        SpriteLoader::Clear();
        canvas->Fit({540, 960});
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        SpriteLoader::Clear();
        FontCache::Instance().Clear();
        UiFixture::TearDown();
    }
    GameObject* Picture(const char* name, Vec2 pos, Vec2 size, Color color = Color::White()) {
        GameObject* g = Element(name, pos, size);
        auto* img = g->GetComponent<Image>();
        img->sprite = SpriteLoader::Load(std::string("art/") + name + ".png");
        img->color = color;
        return g;
    }
    static std::unique_ptr<Renderer> Offscreen() {
        std::string error;
        auto r = Renderer::CreateOffscreen(540, 960, &error);
        EXPECT_TRUE(r) << error;
        return r;
    }
    std::filesystem::path oldRoot;
};

struct Difference {
    double mean = 0;       // per channel, 0..255
    double over24 = 0;     // fraction of pixels with a channel off by more than 24
};
Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    const std::size_t pixels = a.rgba.size() / 4;
    std::size_t far = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(static_cast<int>(a.rgba[i * 4 + c]) - static_cast<int>(b.rgba[i * 4 + c]));
            d.mean += diff;
            worst = std::max(worst, diff);
        }
        if (worst > 24) ++far;
    }
    d.mean /= static_cast<double>(pixels * 3);
    d.over24 = static_cast<double>(far) / static_cast<double>(pixels);
    return d;
}

// Pictures copied from textures made at their drawn size look like the same pictures stretched at
// every draw: only edges move, by less than a pixel.
TEST_F(RendererTest, ExactSizeTexturesMatchStretchingAtEveryDraw) {
    Picture("background", {0, 0}, {1080, 1920});
    Picture("panel", {0, 500}, {1000, 420});
    Picture("hex_tile_normal", {-200, 0}, {152, 132});
    Picture("hex_tile_selected", {0, 0}, {152, 132}, {1, 1, 1, 0.5f});
    Picture("hint_slot_filled", {200, 0}, {72, 72});
    Picture("coin", {0, -400}, {97, 97});
    scene->Frame(1.0f / 60);

    auto exact = Offscreen(), stretched = Offscreen();
    ASSERT_TRUE(exact && stretched);
    stretched->exactSizeCopies = false;
    exact->RenderScene(*scene);
    stretched->RenderScene(*scene);
    EXPECT_EQ(exact->textures().sizedTextures(), 6u);
    EXPECT_EQ(stretched->textures().sizedTextures(), 0u);
    const Difference d = Compare(exact->Capture(), stretched->Capture());
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.over24, 0.01);
}

// A frame drawn over the last one equals the same frame drawn fresh, whether its first picture covers
// the target opaquely (no clear needed) or not; an unchanged frame is not drawn again.
TEST_F(RendererTest, OnlyChangedFramesAreDrawnAndEachLooksFreshlyDrawn) {
    GameObject* marker = Element("marker", {0, 0}, {200, 200});
    marker->GetComponent<Image>()->color = Color::FromRgba8(255, 0, 0);
    auto r = Offscreen();
    ASSERT_TRUE(r);
    scene->Frame(1.0f / 60);
    EXPECT_TRUE(r->RenderSceneIfChanged(*scene));
    EXPECT_FALSE(r->RenderSceneIfChanged(*scene));
    r->Invalidate();
    EXPECT_TRUE(r->RenderSceneIfChanged(*scene));

    marker->SetActive(false);
    GameObject* previous = nullptr;
    // Transparent by its tint, by its own pixels (the panel's corners), or opaque.
    const std::pair<const char*, Color> covers[] = {
        {"background", {1, 1, 1, 0.5f}}, {"panel", Color::White()}, {"background", Color::White()}};
    for (const auto& [picture, cover] : covers) {
        if (previous) previous->SetActive(false);
        previous = Picture(picture, {0, 0}, {1080, 1920}, cover);
        previous->SetAsFirstSibling();
        scene->Frame(1.0f / 60);
        EXPECT_TRUE(r->RenderSceneIfChanged(*scene));
        auto fresh = Offscreen();
        fresh->RenderScene(*scene);
        const Difference d = Compare(r->Capture(), fresh->Capture());
        EXPECT_EQ(d.mean, 0.0) << picture << " alpha " << cover.a;
        marker->SetActive(true);
        scene->Frame(1.0f / 60);
        r->RenderSceneIfChanged(*scene);
        marker->SetActive(false);
    }
}

// The engine's own blending into the offscreen target draws what SDL's blitters draw: tinted, faded,
// scaled, rotated and clipped pictures, plain fills and text, upright and rotated.
TEST_F(RendererTest, OwnBlendingLooksLikeSdlDrawing) {
    uidemo::Demo demo = uidemo::Build(*scene);
    demo.canvas->GetComponent<Canvas>()->Fit({540, 960});
    uidemo::Box(demo.canvas, "fill", {-300, 700}, {230, 90}, nullptr, Color::FromRgba8(40, 200, 90, 150));
    GameObject* turned = uidemo::Box(demo.canvas, "turned", {300, 700}, {300, 120}, "panel");
    turned->rect().localEulerAngles.z = -20;
    uidemo::Label(turned, "Döndü", 60, Color::FromRgba8(200, 30, 30));
    GameObject* mirrored = uidemo::Box(demo.canvas, "mirrored", {0, 700}, {120, 120}, "coin", {1, 1, 1, 0.7f});
    mirrored->rect().localScale = {-1.3f, 1, 1};
    scene->Frame(1.0f / 60);

    auto own = Offscreen(), sdl = Offscreen();
    ASSERT_TRUE(own && sdl);
    sdl->ownBlending = false;
    own->RenderScene(*scene);
    sdl->RenderScene(*scene);
    const Difference d = Compare(own->Capture(), sdl->Capture());
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.over24, 0.01);
    // Not a blank pair: taking the turned panel away shows.
    turned->SetActive(false);
    scene->Frame(1.0f / 60);
    auto without = Offscreen();
    without->RenderScene(*scene);
    EXPECT_GT(Compare(own->Capture(), without->Capture()).mean, 0.2);
}

// Only the recently used font sizes stay open: sizes closed to make room measure as before when asked
// again, and a line drawn after many sizes is still drawn.
TEST_F(RendererTest, FontSizesPastTheOpenLimitMeasureTheSameWhenReopened) {
    FontCache& fonts = FontCache::Instance();
    const int sizes = static_cast<int>(FontCache::kMaxOpen) + 12;
    std::vector<float> first;
    for (int i = 0; i < sizes; ++i) first.push_back(fonts.Width("", 10 + i, i % 2 == 0, "Quacking bird"));
    for (int i = sizes - 1; i >= 0; --i) {
        EXPECT_GT(first[static_cast<std::size_t>(i)], 0.0f);
        EXPECT_EQ(fonts.Width("", 10 + i, i % 2 == 0, "Quacking bird"), first[static_cast<std::size_t>(i)]) << 10 + i;
    }
    EXPECT_GT(first.back(), first.front());
}

// A subtree the UI asks to be made ready (a popup) has its text lines rasterised by the preload, at
// the size they are drawn at once shown: its first showing makes none.
TEST_F(RendererTest, TextsOfSubtreesShownLaterAreMadeBeforeTheFirstFrame) {
    uidemo::Demo demo = uidemo::Build(*scene);
    demo.canvas->GetComponent<Canvas>()->Fit({540, 960});
    GameObject* popup = uidemo::Box(demo.canvas, "popup", {0, 0}, {600, 300}, "panel");
    uidemo::Label(popup, "Level complete", 64, Color::White());
    popup->SetActive(false);
    scene->Frame(1.0f / 60);
    auto cold = Offscreen(), warm = Offscreen();
    ASSERT_TRUE(cold && warm);
    cold->Preload(*scene, {});
    UiSystem::Of(*scene).warmBeforeShowing().emplace_back(popup);
    warm->Preload(*scene, {});
    EXPECT_EQ(warm->cachedTextLines(), cold->cachedTextLines() + 1);

    popup->SetActive(true);
    scene->Frame(1.0f / 60);
    const std::size_t before = warm->cachedTextLines();
    warm->RenderSceneIfChanged(*scene);
    EXPECT_EQ(warm->cachedTextLines(), before) << "the shown popup's line was made again";
    cold->RenderSceneIfChanged(*scene);
    EXPECT_EQ(cold->cachedTextLines(), before);
}

// An accelerated renderer scales upright pictures itself: it makes no copy at their drawn size, and
// what it draws (on the same whole pixels) looks like those copies.
TEST_F(RendererTest, PicturesScaledByTheGpuLookLikeCopiesAtDrawnSize) {
    Picture("panel", {0, 500}, {1000, 420});
    Picture("hex_tile_normal", {-200.4f, 0.3f}, {152.6f, 132});
    Picture("coin", {0, -400}, {97, 97}, {1, 1, 1, 0.6f});
    scene->Frame(1.0f / 60);
    auto copies = Offscreen(), gpu = Offscreen();
    ASSERT_TRUE(copies && gpu);
    copies->ownBlending = gpu->ownBlending = false;  // SDL's drawing, as on a GPU
    gpu->gpuScales = true;
    copies->RenderScene(*scene);
    gpu->RenderScene(*scene);
    EXPECT_EQ(copies->textures().sizedTextures(), 3u);
    EXPECT_EQ(gpu->textures().sizedTextures(), 0u);
    const Difference d = Compare(copies->Capture(), gpu->Capture());
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.over24, 0.01);
}

// A popup's line growing from small to its warmed size: where the GPU scales, the warmed line stands
// in at every step and none is rasterised; otherwise the steps far below it are.
TEST_F(RendererTest, WhereTheGpuScalesAGrowingLineIsNotRasterisedAtEveryStep) {
    uidemo::Demo demo = uidemo::Build(*scene);
    demo.canvas->GetComponent<Canvas>()->Fit({540, 960});
    GameObject* popup = uidemo::Box(demo.canvas, "popup", {0, 0}, {600, 300}, "panel");
    uidemo::Label(popup, "Level complete", 64, Color::White());
    popup->SetActive(false);
    UiSystem::Of(*scene).warmBeforeShowing().emplace_back(popup);
    scene->Frame(1.0f / 60);
    for (const bool gpuScales : {true, false}) {
        auto r = Offscreen();
        ASSERT_TRUE(r);
        r->ownBlending = false;
        r->gpuScales = gpuScales;
        popup->SetActive(false);
        scene->Frame(1.0f / 60);
        r->Preload(*scene, {});
        r->RenderSceneIfChanged(*scene);
        const std::size_t warmed = r->cachedTextLines();
        popup->SetActive(true);
        for (const float scale : {0.25f, 0.45f, 0.7f, 0.9f}) {
            popup->rect().localScale = {scale, scale, 1};
            scene->Frame(1.0f / 60);
            r->RenderSceneIfChanged(*scene);
        }
        if (gpuScales) EXPECT_EQ(r->cachedTextLines(), warmed);
        else EXPECT_GT(r->cachedTextLines(), warmed);
        popup->rect().localScale = {1, 1, 1};
    }
}

}  // namespace
