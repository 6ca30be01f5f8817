/*
 * Counts a world point as a hit when the graphic's rect contains it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool Graphic::Raycast(Vec2 world) const { return rectTransform().ContainsWorldPoint(world); }

}  // namespace engine
