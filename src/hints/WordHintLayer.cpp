/*
 * Shows or hides the layer's rows together, skipping rows that no longer exist.
 */
#include "hints/WordHintLayer.h"

void WordHintLayer::VisibleRow(bool visible) {
    for (auto& row : rowObjs)
        if (row) row->SetActive(visible);
}
