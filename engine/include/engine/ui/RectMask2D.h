#pragma once
#include "engine/ui/UiKind.h"
#include "engine/scene/Component.h"

namespace engine {

// Clips drawing and pointer hits of everything below to this element's rectangle (its screen-aligned
// bounds when rotated). A scroll view's viewport carries one.
class RectMask2D : public Component {
public:
    ENGINE_COMPONENT(RectMask2D)
    RectMask2D() { MarkKind(UiKind::RectMask2D); }
};

}  // namespace engine
