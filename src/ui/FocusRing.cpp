/*
 * Fits the frame around whatever holds the keyboard focus, each late update, and hides it when
 * nothing does.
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
    const engine::Rect box = engine::BoundsOf(focused->rect().GetWorldCorners(),
                                              [&](engine::Vec2 world) { return own.InverseTransformPoint(world); });
    engine::RectTransform& ring = frame->rect();
    ring.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ring.pivot = {0.5f, 0.5f};
    const engine::Vec2 centre = own.rect().center();
    // Both anchors sit at the parent's middle, so the offset is taken from the rect's centre; the
    // local origin is the pivot, which may lie elsewhere.
    ring.anchoredPosition = box.center() - centre;
    // Padding counts on both sides: a box 100 wide with padding 12 gives a ring 124 wide.
    ring.sizeDelta = {box.width + 2 * padding, box.height + 2 * padding};
}
