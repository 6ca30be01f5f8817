/*
 * Builds draw lists from small UI trees and checks the commands: their order, colours, corner
 * positions, clipping and text size. The canvas has its origin in the middle with y upwards, while
 * the commands use screen pixels with y downwards, so on the 1080 by 1920 screen canvas (x, y)
 * becomes (540 + x, 960 - y). The helpers rebuild the list at each call, so a change to the tree
 * shows in the next result.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiDrawTest : public UiFixture {
protected:
    // The returned pointers point into list.commands, so they hold only until the next build.
    std::vector<const DrawCommand*> Quads() {
        DrawListBuilder::Build(scene->root(), {1080, 1920}, list);
        std::vector<const DrawCommand*> out;
        for (const auto& c : list.commands)
            if (c.kind == DrawCommand::Kind::Quad) out.push_back(&c);
        return out;
    }
    std::string Order() {
        std::string s;
        for (const auto* q : Quads()) s += q->source->gameObject().name;
        return s;
    }
    DrawList list;
};

TEST_F(UiDrawTest, DrawOrderIsTreeOrderAndSiblingMovesShowAtOnce) {
    GameObject* a = Element("a", {0, 0}, {100, 100});
    Element("b", {0, 0}, {100, 100});
    Element("c", {0, 0}, {50, 50}, a);
    EXPECT_EQ(Order(), "acb");
    a->SetAsLastSibling();
    EXPECT_EQ(Order(), "bac");
    a->SetActive(false);
    // Switching a off takes its child c away as well.
    EXPECT_EQ(Order(), "b");
}

TEST_F(UiDrawTest, AlphaMultipliesDownGroupsAndTintMultipliesColour) {
    GameObject* outer = Element("o", {0, 0}, {100, 100});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Element("i", {0, 0}, {100, 100}, outer);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* img = inner->GetComponent<Image>();
    img->color = {1, 0.5f, 1, 0.8f};
    img->tint = {0.5f, 1, 1, 1};
    GameObject* loner = Element("l", {0, 0}, {100, 100}, inner);
    loner->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    auto q = Quads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[0]->color.a, 0.5f);
    // Both groups apply to i: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(q[1]->color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(q[1]->color.r, 0.5f);
    EXPECT_FLOAT_EQ(q[1]->color.g, 0.5f);
    // Ignoring parent groups frees l from the two 0.5 factors above it.
    EXPECT_FLOAT_EQ(q[2]->color.a, 1.0f);
    outer->GetComponent<CanvasGroup>()->alpha = 0;
    // Even l goes, although it ignores its parents' groups.
    EXPECT_TRUE(Quads().empty());  // nothing under a hidden group is drawn
}

TEST_F(UiDrawTest, TransformsFillAndClipReachTheScreen) {
    GameObject* bar = Element("bar", {0, 0}, {200, 40});
    auto* img = bar->GetComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    auto q = Quads();
    ASSERT_EQ(q.size(), 1u);
    // Canvas (-100, -20)..(-50, 20) is screen x 440..490, y 940..980.
    EXPECT_NEAR(q[0]->corners[0].x, 440, 1e-3);
    EXPECT_NEAR(q[0]->corners[0].y, 980, 1e-3);
    EXPECT_NEAR(q[0]->corners[2].x, 490, 1e-3);
    // The texture is cut to the same quarter as the shape, so the visible part is not squeezed.
    EXPECT_NEAR(q[0]->uv.width, 0.25f, 1e-6);

    img->type = Image::Type::Simple;
    // Scale applies before rotation: the corner (-100, -20) becomes (-200, -20), then (20, -200)
    // after the turn, which is screen x 560.
    bar->rect().localEulerAngles.z = 90;
    bar->rect().localScale = {2, 1, 1};
    q = Quads();
    // Turned a quarter anticlockwise and stretched: 400 tall, 40 wide on the screen.
    EXPECT_NEAR(q[0]->corners[0].x, 560, 1e-2);  // bottom-left corner went to the right side
    EXPECT_NEAR(std::fabs(q[0]->corners[2].y - q[0]->corners[0].y), 400, 1e-2);

    bar->rect().localEulerAngles.z = 0;
    bar->rect().localScale = {1, 1, 1};
    GameObject* view = Element("view", {0, 500}, {100, 100});
    view->AddComponent<RectMask2D>();
    Element("inside", {0, 0}, {50, 50}, view);
    // The position is relative to the view: 300 above its centre, well past its half height of 50.
    Element("outside", {0, 300}, {50, 50}, view);  // wholly clipped away: not emitted
    Quads();
    std::vector<std::string> seq;
    for (const auto& c : list.commands)
        seq.push_back(c.kind == DrawCommand::Kind::Clip ? (c.clipEnabled ? "clip" : "unclip") : c.source->gameObject().name);
    // The mask clips its own picture too (it lies inside anyway), then its children.
    EXPECT_EQ(seq, (std::vector<std::string>{"bar", "clip", "view", "inside", "unclip"}));
    for (const auto& c : list.commands)
        if (c.kind == DrawCommand::Kind::Clip && c.clipEnabled) {
            // The view's centre is on screen at (540, 460), so its 100 by 100 area starts at (490,
            // 410).
            EXPECT_NEAR(c.clip.x, 490, 1e-3);
            EXPECT_NEAR(c.clip.y, 410, 1e-3);
            EXPECT_NEAR(c.clip.width, 100, 1e-3);
        }
}

TEST_F(UiDrawTest, TextLinesAreRasterisedAtTheScreenSize) {
    FixedMeasurer m;
    TextLayout::SetMeasurer(&m);
    GameObject* g = Element("label", {0, 0}, {400, 200}, nullptr, false);
    auto* t = g->AddComponent<Text>();
    t->text = "ab cd";
    t->fontSize = 40;
    canvas->Fit({540, 960});  // half-size screen
    DrawListBuilder::Build(scene->root(), {540, 960}, list);
    // The measurer is a local object, so the shared pointer is reset before the ASSERT below,
    // which may leave the test early.
    TextLayout::SetMeasurer(nullptr);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].text, "ab cd");
    EXPECT_EQ(list.commands[0].fontSize, 40);
    // The canvas is fitted to half its width, so 40 units come out as 20 pixels, while fontSize
    // keeps the unscaled value.
    EXPECT_EQ(list.commands[0].pixelSize, 20);
}

}  // namespace
