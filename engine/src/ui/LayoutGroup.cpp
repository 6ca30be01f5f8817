/*
 * Common ground for layout groups: gathers the children to arrange, keeps size totals per axis,
 * finds where the content starts and writes child rectangles. Axis 0 is horizontal, the other
 * vertical. Enabling registers the group with the UI system, and LayoutRebuilder compares
 * Signature hashes to notice changes, so edits to the hashed fields need no explicit mark.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "internal/Hash.h"

namespace engine {

void LayoutGroup::OnEnable() { UiSystem::Of(scene()).RegisterLayout(this); }

void LayoutGroup::OnDisable() {
    // The parent's layout may have counted this one's size.
    if (GameObject* p = gameObject().parent()) LayoutRebuilder::MarkLayoutForRebuild(p->rect());
}

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (const auto& ch : gameObject().children()) {
        if (!ch->activeInHierarchy() || ch->pendingDestroy()) continue;
        if (LayoutUtility::IgnoresLayout(ch->rect())) continue;
        rectChildren_.push_back(&ch->rect());
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The value counts along rows of three: 5 is column 2 and row 1, which gives 1.0 across and
    // 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    // Width 200, padding of 10 on each side and 100 of content leave 80; centred, the content
    // starts at 10 + 40 = 50. Content that is too large makes this negative, and a non-zero
    // alignment then moves the start back.
    const float surplus = available - (requiredSpaceWithoutPadding + pad);
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // With both anchors on the parent's top left corner, sizeDelta is the real size and pos counts
    // from the left or top edge.
    child.anchorMin = child.anchorMax = {0, 1};
    if (axis == 0) {
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + size * child.pivot.x;
    } else {
        child.sizeDelta.y = size;
        // The y axis points up while pos counts down: pos 10, size 40 and pivot 0.5 give -30,
        // which puts the top edge at -10.
        child.anchoredPosition.y = -pos - size * (1 - child.pivot.y);
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const Vec2 size = child.rect().size();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

std::uint64_t LayoutGroup::Signature() const {
    internal::Hasher h;
    const RectTransform& rt = rectTransform();
    h << rt.rect().size() << padding << childAlignment;
    for (const auto& ch : gameObject().children()) {
        if (!ch->activeInHierarchy() || ch->pendingDestroy()) continue;
        const RectTransform& c = ch->rect();
        // anchoredPosition is left out, so a child that merely moves does not change the hash.
        // Layout itself writes the size and anchors, which is why the rebuilder takes the
        // signature again after a rebuild.
        h << ch->instanceId() << c.sizeDelta << c.anchorMin << c.anchorMax << c.pivot;
        // An element with nothing but its rectangle (a long list's placeholders) has neither lookup
        // to pay for; this runs for every child at every layout check.
        if (ch->components().size() < 2) continue;
        if (auto* e = ch->MayHave(UiKind::LayoutElement) ? ch->GetComponent<LayoutElement>() : nullptr; e && e->enabled())
            h << e->ignoreLayout << e->minWidth << e->minHeight << e->preferredWidth << e->preferredHeight
              << e->flexibleWidth << e->flexibleHeight;
        if (auto* t = ch->MayHave(UiKind::Text) ? ch->GetComponent<Text>() : nullptr; t && t->enabled()) {
            h.Bytes(t->text.data(), t->text.size());
            h << t->fontSize << t->wrap;
        }
    }
    return h.h;
}

}  // namespace engine
