#pragma once
#include "engine/ui/UiKind.h"
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

// Arranges the active children of its object. A rebuild runs in two passes per axis, horizontal
// first: sizes are gathered bottom-up (CalculateLayoutInput), then handed out top-down (SetLayout).
// Rebuilds happen in the frame's layout phase whenever the inputs change (children added, removed,
// activated or resized, the group's own size or settings), or at once through LayoutRebuilder.
// Between rebuilds a child may be moved freely, for example by an animation.
class LayoutGroup : public Component {
public:
    LayoutGroup() { MarkKind(UiKind::LayoutGroup); }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void OnEnable() override;
    void OnDisable() override;

    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    float totalMinSize(int axis) const { return totalMin_[axis]; }
    float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // The children laid out: active, not ignoring layout, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // Hash of everything a rebuild reads; a change marks the layout dirty.
    virtual std::uint64_t Signature() const;

protected:
    void CollectChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child: top-left anchors, `pos` from the left (axis 0) or down from the top (axis 1).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2]{0, 0}, totalPreferred_[2]{0, 0}, totalFlexible_[2]{0, 0};
};

}  // namespace engine
