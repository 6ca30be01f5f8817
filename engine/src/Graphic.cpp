/*
 * Hit-tests a graphic against its whole rectangle, whatever it draws there.
 */
#include "engine/Graphic.h"

#include "engine/RectTransform.h"

namespace engine {

bool Graphic::Raycast(Vec2 world) const { return rectTransform().ContainsWorldPoint(world); }

}  // namespace engine
