/*
 * Runs the base's shared layout code as a row, whichever axis is passed.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT(HorizontalLayoutGroup)
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    // Axis 0 runs along the row, axis 1 across it.
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

}  // namespace engine
