#pragma once
#include "engine/core/Display.h"
#include "engine/ui/Sprite.h"
#include "ui/MonoHandler.h"

// Draws, over everything, what the chosen device hides of the picture: its cutouts and rounded
// corners, in black as the glass shows them. Its object stretches over its own canvas.
class DisplayCutoutMask : public MonoHandler {
public:
    ENGINE_COMPONENT(DisplayCutoutMask)

    engine::SpriteRef notchSprite;  // wide cutouts hanging from an edge
    engine::SpriteRef holeSprite;   // camera holes
    engine::SpriteRef cornerSprite;  // the top-left corner; the others are mirrored from it

    void Awake() override { LateUpdate(); }
    void LateUpdate() override;

private:
    void Rebuild(const engine::DisplayInfo& display, engine::Vec2 canvasSize);
    engine::DisplayInfo drawn_;
    engine::Vec2 drawnCanvas_{-1, -1};
};
