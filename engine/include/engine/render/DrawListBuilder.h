#pragma once
#include <array>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/DrawSink.h"

namespace engine {

class GameObject;

// Walks the canvases in tree order and asks every visible graphic for its geometry.
class DrawListBuilder final : public DrawSink {
public:
    // All canvases of the scene; `screen` is the target size in pixels.
    static void Build(GameObject& root, Vec2 screen, DrawList& out);
    // The size a line laid out at `px` screen pixels is rasterised at.
    static int PixelSizeFor(float px);

    // The graphic being drawn: its object's own-space to screen map, its rectangle and the alpha its
    // canvas groups give it.
    const Affine2& toScreen() const { return toScreen_; }
    float alpha() const { return alpha_; }
    const Rect& rect() const { return rect_; }
    void AddQuad(const Rect& local, const Rect& uv, const std::string& texture, Color color) override;
    void AddQuad(const std::array<Vec2, 4>& local, const Rect& uv, const std::string& texture, Color color) override;
    void AddTextLine(const std::string& text, Vec2 origin, float width, const std::string& font, int fontSize,
                     bool bold, Color color, float lineHeight) override;

private:
    void Visit(GameObject& g, const Affine2& parentToScreen, const Rect& parentRect, float parentAlpha, bool inCanvas,
               const Rect& clip);
    void EmitClip(bool enabled, const Rect& clip);
    void SyncClip();
    // Appends a command of the kind at the current clip, from the graphic being drawn.
    DrawCommand& Push(DrawCommand::Kind kind, Color color, const std::array<Vec2, 4>& screen);
    bool Culled(const std::array<Vec2, 4>& screen) const;

    DrawList* out_ = nullptr;
    const Graphic* current_ = nullptr;
    Affine2 toScreen_;
    Rect rect_;
    float alpha_ = 1;
    bool hasClip_ = false;
    Rect clip_;
    Rect activeClip_;
    bool activeClipEnabled_ = false;
};

}  // namespace engine
