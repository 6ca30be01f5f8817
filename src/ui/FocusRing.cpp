/*
 * Each late update reads the current focus, shows or hides the frame to match, and fits the frame
 * around the focused object.
 */
#include "ui/FocusRing.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

void FocusRing::LateUpdate() {
    engine::GameObject* focused = engine::EventSystem::Of(scene()).focused();
    target_ = focused;
    if (!frame) return;
    frame->SetActive(focused != nullptr);
    if (!focused) return;
    // The target's corners in the ring's parent space: the ring lines up whatever scales lie between.
    engine::RectTransform& own = rectTransform();
    // Inverted bounds, so the first corner replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const engine::Vec2& world : focused->rect().GetWorldCorners()) {
        const engine::Vec2 p = own.InverseTransformPoint(world);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    engine::RectTransform& ring = frame->rect();
    ring.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ring.pivot = {0.5f, 0.5f};
    // Centre anchors measure from the middle of this rect, so its centre is subtracted. Corners
    // from x 100 to 300 with padding 12 give a width of 224.
    const engine::Vec2 centre = own.rect().center();
    ring.anchoredPosition = {(x0 + x1) / 2 - centre.x, (y0 + y1) / 2 - centre.y};
    ring.sizeDelta = {x1 - x0 + 2 * padding, y1 - y0 + 2 * padding};
}
