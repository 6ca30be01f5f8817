/*
 * Converts the pointer position through the current event system, or returns a default vector
 * without one.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/ui/EventSystem.h"

namespace engine {

Vec2 PointerEventData::worldPosition() const {
    if (EventSystem* es = EventSystem::current()) return es->ScreenToWorld(position);
    return {};
}

}  // namespace engine
