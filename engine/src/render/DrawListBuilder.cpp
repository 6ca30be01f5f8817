/*
 * Turns a tree of game objects into a flat list of draw commands in screen pixels. Build walks the
 * tree from the root's children, and Visit passes transform, rect, alpha and clip down while
 * loading the current object's values into members. Each graphic is then handed the builder, and
 * its AddQuad and AddTextLine calls read those members, drop what cannot be seen and append the
 * rest through Push. Clip commands are emitted lazily, just before the first command that needs a
 * different clip.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Rect Bounds(const std::array<Vec2, 4>& p) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not overlap yield zero width or height rather than a negative size, which is
    // what Visit and Culled test for.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Corner order is (x, y), then up the y side, across, and back down; the rect form of AddQuad uses
// the same order.
std::array<Vec2, 4> Corners(const Affine2& m, const Rect& r) {
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

}  // namespace

// Text is rasterised at whole sizes; large ones in steps of under 2 %, so that a line is still copied
// pixel for pixel (the renderer copies within 3 %) and an animated scale reuses a few rasterisations.
int DrawListBuilder::PixelSizeFor(float px) {
    int s = static_cast<int>(std::lround(px));
    // Steps grow with size: 131 becomes 133 / 4 * 4 = 132, and 300 becomes 304 / 8 * 8 = 304.
    // Sizes up to 64 keep every whole pixel.
    if (s > 256) s = (s + 4) / 8 * 8;
    else if (s > 128) s = (s + 2) / 4 * 4;
    else if (s > 64) s = (s + 1) / 2 * 2;
    return std::clamp(s, 1, 1024);
}

void DrawListBuilder::Build(GameObject& root, Vec2 screen, DrawList& out) {
    DrawListBuilder b;
    b.out_ = &out;
    out.clear();
    out.screenSize = screen;
    b.clip_ = {0, 0, screen.x, screen.y};
    // World -> screen: the camera sees Canvas::kWorldHeight units vertically, centred, y up.
    const float k = screen.y / Canvas::kWorldHeight;
    // On a 1920x1080 screen the world origin lands at (960, 540), and a point kWorldHeight / 2
    // above it lands at y 0.
    const Affine2 worldToScreen{k, 0, 0, -k, screen.x / 2, screen.y / 2};
    for (const auto& child : root.children()) b.Visit(*child, worldToScreen, Rect{}, 1.0f, false, b.clip_);
    // Leaves the list with clipping switched off, so the last clip does not outlive the commands
    // it was meant for.
    if (b.activeClipEnabled_) b.EmitClip(false, {});
    if (out.pixelScale <= 0) out.pixelScale = 1;
}

void DrawListBuilder::Visit(GameObject& g, const Affine2& parentToScreen, const Rect& parentRect, float parentAlpha,
                            bool inCanvas, const Rect& clip) {
    if (!g.activeInHierarchy()) return;
    const RectTransform& rt = g.rect();
    const Rect rect = rt.RectIn(parentRect);
    const Affine2 toScreen = parentToScreen * rt.LocalMatrix(parentRect);
    float alpha = parentAlpha;
    bool masked = false;
    for (const auto& c : g.components()) {
        // The test concerns the object, not c, so an object with none of these kinds leaves the
        // loop on the first pass and skips the casts.
        if (!g.MayHave(UiKind::CanvasGroup | UiKind::Canvas | UiKind::RectMask2D)) break;
        if (!c->enabled()) continue;
        // Under a parent alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 if it ignores parent
        // groups.
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        else if (!inCanvas && dynamic_cast<const Canvas*>(c.get())) {
            inCanvas = true;
            // The root of the determinant's size is the mean scale, whatever the rotation or y
            // flip: 2 by -2 gives sqrt(4) = 2. Only the outermost canvas on a branch is measured,
            // and the largest wins.
            out_->pixelScale = std::max(out_->pixelScale, std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c)));
        }
        else if (dynamic_cast<const RectMask2D*>(c.get())) masked = true;
    }
    if (alpha <= 0.0f || !inCanvas) {
        if (!inCanvas)  // only canvases draw, but one may sit further down
            for (const auto& child : g.children()) Visit(*child, toScreen, rect, alpha, false, clip);
        return;
    }
    Rect myClip = clip;
    // The mask applies to this object's own graphics as well as its children. A rotated mask clips
    // to its screen bounding box, not to its exact outline.
    if (masked) myClip = Intersect(clip, Bounds(Corners(toScreen, rect)));
    if (myClip.width <= 0 || myClip.height <= 0) return;  // clipped away entirely
    // A clip covering the whole screen to within 0.01 pixel counts as no clip, which saves a
    // command.
    const bool clipped = myClip.x > 0.01f || myClip.y > 0.01f || myClip.x + myClip.width < out_->screenSize.x - 0.01f ||
                         myClip.y + myClip.height < out_->screenSize.y - 0.01f;
    // These members must be set before PopulateDraw, because the Add calls read them to place,
    // fade and cull.
    clip_ = myClip;
    hasClip_ = clipped;
    toScreen_ = toScreen;
    rect_ = rect;
    alpha_ = alpha;
    for (const auto& c : g.components()) {
        if (!(c->kinds() & UiKind::Graphic)) continue;
        auto* graphic = static_cast<Graphic*>(c.get());
        if (!graphic || !graphic->enabled() || graphic->pendingDestroy()) continue;
        current_ = graphic;
        graphic->PopulateDraw(*this);
    }
    current_ = nullptr;
    // Children come after the object's own graphics and so are drawn over them. They get the
    // locals, since each nested Visit overwrites the members.
    for (const auto& child : g.children()) Visit(*child, toScreen, rect, alpha, true, myClip);
}

void DrawListBuilder::EmitClip(bool enabled, const Rect& clip) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Clip;
    cmd.clipEnabled = enabled;
    cmd.clip = clip;
    out_->commands.push_back(std::move(cmd));
    activeClipEnabled_ = enabled;
    activeClip_ = clip;
}

void DrawListBuilder::SyncClip() {
    // Clip commands only where the clip changes, so neighbours under one viewport share a single one.
    if (hasClip_ != activeClipEnabled_ || (hasClip_ && !(clip_ == activeClip_))) EmitClip(hasClip_, clip_);
}

// Works on the bounding box, so a rotated quad may be kept though it misses the clip. One that
// merely touches the edge, or has no area, is dropped.
bool DrawListBuilder::Culled(const std::array<Vec2, 4>& screen) const {
    const Rect b = Bounds(screen);
    const Rect in = Intersect(b, clip_);
    return in.width <= 0 || in.height <= 0;
}

void DrawListBuilder::AddQuad(const Rect& local, const Rect& uv, const std::string& texture, Color color) {
    AddQuad({Vec2{local.x, local.y}, Vec2{local.x, local.y + local.height}, Vec2{local.x + local.width, local.y + local.height},
             Vec2{local.x + local.width, local.y}},
            uv, texture, color);
}

void DrawListBuilder::AddQuad(const std::array<Vec2, 4>& local, const Rect& uv, const std::string& texture, Color color) {
    color.a *= alpha_;
    if (color.a <= 0.0f) return;
    std::array<Vec2, 4> screen;
    for (int i = 0; i < 4; ++i) screen[i] = toScreen_.Apply(local[i]);
    if (Culled(screen)) return;
    DrawCommand& cmd = Push(DrawCommand::Kind::Quad, color, screen);
    cmd.uv = uv;
    cmd.texture = texture;
}

void DrawListBuilder::AddTextLine(const std::string& text, Vec2 origin, float width, const std::string& font, int fontSize,
                                  bool bold, Color color, float lineHeight) {
    color.a *= alpha_;
    if (color.a <= 0.0f || text.empty()) return;
    // The origin is the top left of the line, with the box hanging lineHeight below it. The
    // minimum width of 1 keeps a line of zero width from being culled.
    const Rect box{origin.x, origin.y - lineHeight, std::max(width, 1.0f), lineHeight};
    const std::array<Vec2, 4> screen = Corners(toScreen_, box);
    if (Culled(screen)) return;
    const float scale = std::sqrt(std::fabs(toScreen_.a * toScreen_.d - toScreen_.b * toScreen_.c));
    if (scale * static_cast<float>(fontSize) < 0.5f) return;  // too small to see
    DrawCommand& cmd = Push(DrawCommand::Kind::Text, color, screen);
    cmd.text = text;
    cmd.local = toScreen_;
    cmd.origin = origin;
    cmd.width = width;
    cmd.lineHeight = lineHeight;
    cmd.font = font;
    cmd.fontSize = fontSize;
    // Font size 40 at a scale of 2.5 asks for 100 pixels.
    cmd.pixelSize = PixelSizeFor(scale * static_cast<float>(fontSize));
    cmd.bold = bold;
}

// Callers cull before coming here, so hidden items cause no clip command. The clip must be synced
// before the new command is appended, and the returned reference holds only until the list grows
// again.
DrawCommand& DrawListBuilder::Push(DrawCommand::Kind kind, Color color, const std::array<Vec2, 4>& screen) {
    SyncClip();
    DrawCommand& cmd = out_->commands.emplace_back();
    cmd.kind = kind;
    cmd.color = color;
    cmd.corners = screen;
    cmd.source = current_;
    return cmd;
}

}  // namespace engine
