#pragma once
#include "engine/ui/UiKind.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Root of the UI. Its rectangle is the reference resolution widened or heightened to the screen's aspect,
// and its scale maps canvas pixels to world units: the visible height is 10 units, origin at the centre.
class Canvas : public Component {
public:
    ENGINE_COMPONENT(Canvas)
    Canvas() { MarkKind(UiKind::Canvas); }
    static constexpr float kWorldHeight = 10.0f;
    Vec2 referenceResolution{1080, 1920};
    Vec2 screenSize{1080, 1920};

    // Fitted to the screen its scene's canvases were last fitted to (else its own screenSize), and
    // known to the scene's UI from then on: a front end refits the known ones, never searching.
    void Awake() override;
    // Fits the canvas to a screen of the given pixel size (keeps the reference width or height,
    // whichever leaves the whole reference area visible).
    void Fit(Vec2 screen);
    // Canvas pixel size currently in use.
    Vec2 canvasSize() const;
    float worldUnitsPerCanvasPixel() const;
    // Screen pixels (origin top-left, y down) -> world, and back.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
};

}  // namespace engine
