#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    ENGINE_COMPONENT(Image)
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    SpriteRef sprite;  // none: a plain rectangle in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1, for Filled; horizontal fills from the left, vertical from the bottom
    bool preserveAspect = false;

    // The part of the element's rectangle (own space) that is drawn, and the part of the picture on it
    // (u, v of the top-left corner and the extent; v grows downward).
    Rect DrawnRect() const;
    Rect DrawnUv() const;
    void PopulateDraw(DrawSink& builder) override;
    // Size of the sprite in canvas pixels, zero without one.
    Vec2 preferredSize() const { return sprite ? sprite->size : Vec2{0, 0}; }
};

}  // namespace engine
