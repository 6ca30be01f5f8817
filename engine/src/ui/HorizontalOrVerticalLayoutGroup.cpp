/*
 * Lays children out in a row or column. CalcAlongAxis adds up their minimum, preferred and
 * flexible sizes, and SetChildrenAlongAxis later shares out the real size using those totals.
 * isVertical picks the main axis: sizes add up along it, while across it the largest child
 * decides. The axis 0 calculation also gathers the children, so it has to run before the other
 * steps.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "internal/Hash.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size isn't controlled reports its current size as both minimum and preferred,
    // so it can't shrink.
    if (!controlSize) {
        const Vec2 size = child.rect().size();
        min = axis == 0 ? size.x : size.y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force expand gives each child a share of at least 1, without lowering a larger one.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    if (axis == 0) CollectChildren();
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True for the width of a vertical group and the height of a horizontal one.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Three children of 50 with spacing 10 and padding 20 give 20 + 3 * 60 = 200; the
            // surplus last spacing comes off after the loop, leaving 190.
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child's minimum may exceed its preferred size, so the total is raised to keep preferred
    // from falling below minimum.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect own = rectTransform().rect();
    const float size = axis == 0 ? own.width : own.height;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const std::size_t n = rectChildren_.size();
    // Reverses just the visiting order; rectChildren_ itself is left as it is.
    auto childAt = [&](std::size_t i) { return rectChildren_[reverseArrangement ? n - 1 - i : i]; };

    if (alongOtherAxis) {
        // Across the main axis each child is sized alone. With 200 inside the padding, a child
        // with minimum 50 and preferred 120 gets 120, or the full 200 if it is flexible.
        const float inner = size - pad;
        for (std::size_t i = 0; i < n; ++i) {
            RectTransform& child = *childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // The upper bound never drops below min: a group narrower than a child's minimum keeps the minimum.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float own = axis == 0 ? child.rect().width : child.rect().height;
                // The child keeps its size and is aligned within its slot: a width of 100 in a
                // slot of 200 at alignment 0.5 moves in by 50.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    // Space beyond the total preferred size. If no child is flexible it shifts the whole block by
    // the alignment; otherwise it is split by flexible share, so 60 over shares of 1 and 2 adds 20
    // and 40.
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        if (totalFlexible_[axis] == 0) pos = GetStartOffset(axis, totalPreferred_[axis] - pad);
        else itemFlexibleMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // Between minimum and preferred, all children grow by the same fraction. With totals of 100
    // and 200 and a size of 150 the fraction is 0.5, so a child of 40 to 80 gets 60. Equal totals
    // are skipped to avoid dividing by zero, and the children then stay at their minimum.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& child = *childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Below the total minimum the fraction is 0, so children keep their minimum and run past
        // the group's edge.
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child.rect().width : child.rect().height;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child in a wider slot
        // doesn't pull its neighbours closer.
        pos += childSize + spacing;
    }
}

// Covers the settings that the two passes read, on top of those in the base signature.
std::uint64_t HorizontalOrVerticalLayoutGroup::Signature() const {
    internal::Hasher h;
    h << LayoutGroup::Signature() << spacing << childForceExpandWidth << childForceExpandHeight << childControlWidth
      << childControlHeight << reverseArrangement;
    return h.h;
}

}  // namespace engine
