#pragma once
#include <vector>

#include "engine/ui/Image.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/MonoHandler.h"

// The arrow on a tile of the selection path, pointing at the next tile. Pooled by the effect manager.
class ArrowDirectionObj : public MonoHandler {
public:
    ENGINE_COMPONENT(ArrowDirectionObj)

    // Indexed by direction code: 0 down, 1 up, 2 right-down, 3 left-down, 4 left-up, 5 right-up.
    std::vector<engine::Ref<engine::Image>> arrows;

    void HideAllArrow();
    void ShowArrow(int position);

    // Code of a step along the unit vector `direction`. The horizontal part is rounded to two decimals
    // first, so a nearly vertical step counts as vertical only when it leans right, never left.
    static int DirectionCode(engine::Vec3 direction);
};
