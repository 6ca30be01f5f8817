#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Affine2.h"

namespace engine {

class Graphic;

// What one frame draws, in screen pixels (origin top-left, y down), in draw order. Built from the
// scene tree without any device, so ordering, clipping and alpha can be checked headless.
struct DrawCommand {
    enum class Kind { Quad, Text, Clip };
    Kind kind = Kind::Quad;
    // Quad: corners bottom-left, top-left, top-right, bottom-right of the element (screen space),
    // texture coordinates: uv.x, uv.y at the top-left corner, spanning uv.width, uv.height (v down).
    std::array<Vec2, 4> corners{};
    Rect uv{0, 0, 1, 1};
    std::string texture;  // asset path; empty: untextured
    Color color;          // straight alpha, canvas groups applied
    // Text: one line of `text`. `local` maps the label's own space to the screen; the line's left edge is at
    // `origin` (own space, top of the line) and it is `width` wide when set at `fontSize` canvas pixels.
    Affine2 local;
    Vec2 origin;
    std::string text;
    float width = 0;
    float lineHeight = 0;
    std::string font;
    int fontSize = 0;   // canvas pixels, as laid out
    int pixelSize = 0;  // screen pixels to rasterise at
    bool bold = false;
    // Clip: applies to the commands that follow; `clip` is a screen rectangle (x, y top-left, size),
    // `clipEnabled` false lifts it.
    Rect clip;
    bool clipEnabled = false;
    const Graphic* source = nullptr;
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Vec2 screenSize{1080, 1920};
    // Screen pixels per canvas pixel of the most magnified canvas: the scale pictures are kept at.
    float pixelScale = 1;
    void clear() {
        commands.clear();
        pixelScale = 0;
    }
    // The same picture: a front end need not draw it again.
    bool operator==(const DrawList&) const = default;
};

}  // namespace engine
