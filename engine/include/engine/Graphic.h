#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Anything drawn on the canvas: a colour and whether it catches pointer rays.
class Graphic : public Component {
public:
    ENGINE_COMPONENT(Graphic)
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
