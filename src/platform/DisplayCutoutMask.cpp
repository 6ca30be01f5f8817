/*
 * Covers the display's cutouts and rounded corners with black child images. LateUpdate compares
 * the display and canvas size with those last drawn and calls Rebuild only on a change. Rebuild
 * hides all the children, then reuses them in order and creates more when they run out.
 */
#include "platform/DisplayCutoutMask.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void DisplayCutoutMask::LateUpdate() {
    const engine::DisplayInfo& display = engine::Display::Current();
    const engine::Vec2 canvas = rectTransform().size();
    if (display == drawn_ && canvas == drawnCanvas_) return;
    Rebuild(display, canvas);
}

void DisplayCutoutMask::Rebuild(const engine::DisplayInfo& display, engine::Vec2 canvas) {
    // Recorded before the early return, so an empty display or canvas is not rebuilt on every
    // frame.
    drawn_ = display;
    drawnCanvas_ = canvas;
    engine::GameObject& root = gameObject();
    for (const auto& child : root.children()) child->SetActive(false);
    if (!(display.size.y > 0) || !(canvas.y > 0)) return;
    const float s = canvas.y / display.size.y;  // device pixels to canvas units

    std::size_t used = 0;
    auto piece = [&](const char* kind, const engine::SpriteRef& sprite) -> engine::RectTransform& {
        engine::GameObject* obj = root.child(used);
        if (!obj) {
            obj = root.CreateChild(kind);
            auto* image = obj->AddComponent<engine::Image>();
            // The pieces are only a picture; touches must pass through to the interface below.
            image->raycastTarget = false;
            image->color = engine::Color::Black();
        }
        ++used;
        obj->name = kind + std::to_string(used);
        obj->GetComponent<engine::Image>()->sprite = sprite;
        obj->SetActive(true);
        return obj->rect();
    };
    for (const engine::Rect& c : display.cutouts) {
        // Roughly round cutouts count as holes: 100 x 100 passes, as 100 < 150, while 300 x 80 is
        // a notch, as 300 is not below 120.
        const bool hole = c.width < c.height * 1.5f;
        engine::RectTransform& r = piece("Cutout", hole ? holeSprite : notchSprite);
        r.SetAnchors({0, 0}, {0, 0});
        r.pivot = {0, 0};
        // A reused child may have been a mirrored corner before, so its scale has to be reset.
        r.localScale = {1, 1, 1};
        r.anchoredPosition = {c.x * s, c.y * s};
        r.sizeDelta = {c.width * s, c.height * s};
    }
    if (display.cornerRadius > 0) {
        const float radius = display.cornerRadius * s;
        // Each corner is the top-left one turned outwards: its anchor is the screen corner.
        const engine::Vec2 corners[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (const engine::Vec2 corner : corners) {
            engine::RectTransform& r = piece("Corner", cornerSprite);
            r.SetAnchors(corner, corner);
            // The pivot is the sprite's own top-left, placed on the screen's corner, so a negative
            // scale flips the piece about that point and it still covers the inside of the screen.
            r.pivot = {0, 1};
            r.anchoredPosition = {0, 0};
            r.sizeDelta = {radius, radius};
            r.localScale = {corner.x > 0 ? -1.0f : 1.0f, corner.y > 0 ? 1.0f : -1.0f, 1};
        }
    }
}
