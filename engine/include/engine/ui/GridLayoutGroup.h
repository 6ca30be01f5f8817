#pragma once
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Math.h"

namespace engine {

// Fixed-size cells filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    ENGINE_COMPONENT(GridLayoutGroup)
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    std::uint64_t Signature() const override;

    // Columns and rows the cells take at the current size.
    int columnCount() const;
    int rowCount() const;
};

}  // namespace engine
