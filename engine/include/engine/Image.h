/*
 * Describes a sprite shown on the canvas; it holds settings only, and fillMethod with fillAmount
 * describe a partial picture when type is Filled.
 */
#pragma once
#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    ENGINE_COMPONENT(Image)
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1, for Filled
    bool preserveAspect = false;
};

}  // namespace engine
