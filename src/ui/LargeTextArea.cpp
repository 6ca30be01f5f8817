/*
 * Switches an area between its authored layout and an enlarged one. Both are computed from values
 * captured once, so repeated calls never add up.
 */
#include "ui/LargeTextArea.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

void LargeTextArea::SetLarge(bool large) {
    engine::RectTransform& rect = rectTransform();
    auto* element = gameObject().GetComponent<engine::LayoutElement>();
    // The first call must find the authored layout in place, because whatever it reads becomes the
    // base for good.
    if (!captured_) {
        captured_ = true;
        authoredSizeDelta_ = rect.sizeDelta;
        authoredPosition_ = rect.anchoredPosition;
        if (element) {
            authoredMinHeight_ = element->minHeight;
            authoredPreferredHeight_ = element->preferredHeight;
        }
    }
    // Only what this area changes: a label's own growth may share the rectangle.
    if (!(growth == engine::Vec2{0, 0})) rect.sizeDelta = authoredSizeDelta_ + (large ? growth : engine::Vec2{0, 0});
    if (!(shift == engine::Vec2{0, 0})) rect.anchoredPosition = authoredPosition_ + (large ? shift : engine::Vec2{0, 0});
    // -1 is "not set": left so.
    const float grow = large ? heightGrowth : 0;
    // The authored value is tested, not the current one: 60 with a growth of 20 becomes 80, then
    // 60 again.
    if (element && authoredMinHeight_ >= 0) element->minHeight = authoredMinHeight_ + grow;
    if (element && authoredPreferredHeight_ >= 0) element->preferredHeight = authoredPreferredHeight_ + grow;
}
