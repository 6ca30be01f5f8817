/*
 * Fits the canvas rectangle to the screen's aspect ratio and scales it so that its height spans
 * kWorldHeight world units. Awake registers the canvas and calls Fit, which stores the screen size
 * and overwrites the rectangle. The size getters and both screen/world conversions read that
 * state, so they follow what Fit last wrote.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Awake() {
    UiSystem& ui = UiSystem::Of(scene());
    ui.canvases().emplace_back(this);
    Fit(ui.canvasScreen ? *ui.canvasScreen : screenSize);
}

void Canvas::Fit(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return;
    screenSize = screen;
    const float refAspect = referenceResolution.x / referenceResolution.y;
    const float aspect = screen.x / screen.y;
    // A 1920x1080 reference on a 2000x1000 screen (aspect 2) becomes 2160x1080: one axis keeps its
    // reference length and the other only grows.
    Vec2 size = referenceResolution;
    if (aspect > refAspect) size.x = referenceResolution.y * aspect;  // wider screen: more width
    else size.y = referenceResolution.x / aspect;                     // taller screen: more height
    auto& r = rectTransform();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = size;
    const float s = kWorldHeight / size.y;
    r.localScale = {s, s, s};
}

Vec2 Canvas::canvasSize() const { return rectTransform().sizeDelta; }
float Canvas::worldUnitsPerCanvasPixel() const { return kWorldHeight / canvasSize().y; }

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const float unitsPerScreenPixel = kWorldHeight / screenSize.y;
    return {(screen.x - screenSize.x / 2) * unitsPerScreenPixel, (screenSize.y / 2 - screen.y) * unitsPerScreenPixel};
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const float screenPixelsPerUnit = screenSize.y / kWorldHeight;
    return {world.x * screenPixelsPerUnit + screenSize.x / 2, screenSize.y / 2 - world.y * screenPixelsPerUnit};
}

}  // namespace engine
