/*
 * Places children in equal cells, filling each row from left to right before starting the next.
 * CalculateLayoutInput reports the size needed and SetLayout positions the children, both working
 * on the list gathered in the axis 0 pass, so that pass has to come first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "internal/Hash.h"

namespace engine {

namespace {
// Rounds up for a of zero or more: 7 items in rows of 3 give (7 + 2) / 3 = 3. A divisor of zero or
// less gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

int GridLayoutGroup::columnCount() const {
    const int n = static_cast<int>(rectChildren_.size());
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) return count;
    if (constraint == Constraint::FixedRowCount) return std::max(1, CeilDiv(n, count));
    const float width = rectTransform().rect().width;
    // n cells have n - 1 gaps, so one spacing is added to the width before dividing. Cells of 100
    // with spacing 10 in a width of 320 give 330 / 110 = 3; the small extra keeps rounding error
    // from losing an exact fit.
    const int fit = static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    // At least one column, so callers can divide by the result, and no more columns than children.
    return std::max(1, std::min(fit, std::max(1, n)));
}

int GridLayoutGroup::rowCount() const {
    const int n = static_cast<int>(rectChildren_.size());
    if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
    return std::max(n > 0 ? 1 : 0, CeilDiv(n, columnCount()));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) {
        CollectChildren();
        const int n = static_cast<int>(rectChildren_.size());
        int minColumns, preferredColumns;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = std::max(1, constraintCount);
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = std::max(1, CeilDiv(n, std::max(1, constraintCount)));
        } else {
            minColumns = 1;
            // Aims for a roughly square grid: 10 children prefer 4 columns.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        // Each column brings a spacing, and the one after the last is taken off again.
        SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                              padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
    } else {
        const int rows = rowCount();
        const float h = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
        SetLayoutInputForAxis(h, h, -1, 1);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    const int n = static_cast<int>(rectChildren_.size());
    if (n == 0) return;
    const int columns = columnCount();
    const int rows = std::max(1, CeilDiv(n, columns));
    // Alignment uses the cells really filled: 2 children in a 5-column grid are aligned as a block
    // 2 cells wide.
    const int usedColumns = std::min(columns, n);
    const int usedRows = std::min(rows, CeilDiv(n, columns));
    const Vec2 required{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x, usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    const float start = GetStartOffset(axis, axis == 0 ? required.x : required.y);
    for (int i = 0; i < n; ++i) {
        // With 4 columns, child 5 lands in column 1 of row 1.
        const int column = i % columns, row = i / columns;
        if (axis == 0) SetChildAlongAxis(*rectChildren_[i], 0, start + (cellSize.x + spacing.x) * column, cellSize.x);
        else SetChildAlongAxis(*rectChildren_[i], 1, start + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

// Builds on the base signature; a new setting that affects the layout has to be added here to
// change the value.
std::uint64_t GridLayoutGroup::Signature() const {
    internal::Hasher h;
    h << LayoutGroup::Signature() << cellSize << spacing << constraint << constraintCount;
    return h.h;
}

}  // namespace engine
