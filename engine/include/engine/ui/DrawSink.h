#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// What a graphic draws into (Graphic::PopulateDraw): geometry in the object's own space, which the
// walker of the tree (the render layer's DrawListBuilder) maps to the screen, fades and clips.
class DrawSink {
public:
    virtual ~DrawSink() = default;

    // A rectangle of own space, textured (or not) and coloured; its alpha is multiplied by the canvas
    // groups' alpha.
    virtual void AddQuad(const Rect& local, const Rect& uv, const std::string& texture, Color color) = 0;
    // Four own-space corners (bl, tl, tr, br).
    virtual void AddQuad(const std::array<Vec2, 4>& local, const Rect& uv, const std::string& texture,
                         Color color) = 0;
    virtual void AddTextLine(const std::string& text, Vec2 origin, float width, const std::string& font,
                             int fontSize, bool bold, Color color, float lineHeight) = 0;
};

}  // namespace engine
