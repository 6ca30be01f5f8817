#pragma once
#include "engine/ui/UiKind.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace engine {

class DrawSink;

// Anything drawn on the canvas: a colour and whether it catches pointer rays.
class Graphic : public Component {
public:
    ENGINE_COMPONENT(Graphic)
    Graphic() { MarkKind(UiKind::Graphic); }
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into `color` when drawing. Buttons put their press tint here, so game code keeps
    // sole ownership of `color`.
    Color tint = Color::White();

    // Emits this graphic's geometry; the builder has already applied the object's transform and the
    // alpha of its canvas groups.
    virtual void PopulateDraw(DrawSink&) {}
    // Whether a world point hits this graphic: inside its rectangle unless a subclass says otherwise.
    virtual bool Raycast(Vec2 world) const;

    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace engine
