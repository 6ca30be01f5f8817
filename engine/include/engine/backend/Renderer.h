#pragma once
#include <list>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/backend/ImageFile.h"
#include "engine/backend/TextureCache.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class GameObject;
class Scene;

// Draws a DrawList with an SDL renderer (accelerated or software). In software, upright pictures are
// copied unscaled from textures made at their drawn size (a GPU scales them itself, on whole pixels);
// rotated, mirrored or changing sizes are stretched from the picture kept at the window's scale;
// opaque pictures are copied without blending, and a frame whose first picture is opaque and covers
// the target is not cleared first. Text lines are rasterised by SDL_ttf at the screen size, kept in a
// cache of recently drawn lines, and placed on whole pixels when unrotated so they stay crisp; clip
// rectangles for scroll viewports.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    // A software renderer drawing into its own offscreen picture; needs no display. Null on failure.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string* error = nullptr);
    // For SDL's software renderer of a window: pictures, text and fills are blended straight into the
    // window's framebuffer as into an offscreen picture (SDL still clears and presents).
    void DrawIntoWindowSurface(SDL_Window* window);
    // The offscreen picture as a PNG file.
    bool SavePng(const std::string& path, std::string* error = nullptr);
    // The offscreen picture as RGBA; empty for a window's renderer.
    PixelImage Capture() const;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Color clearColor = Color::FromRgba8(24, 22, 40);

    // Builds the scene's draw list for the renderer's output size, clears and draws it (no present).
    void RenderScene(Scene& scene);
    // The same, unless the draw list equals the last one drawn (and nothing was invalidated): then
    // nothing is drawn and false says there is nothing new to present. Where the engine blends into a
    // picture that keeps its pixels (offscreen, or a window's framebuffer in software), only the
    // rectangles whose draws changed are drawn again (see damage()).
    bool RenderSceneIfChanged(Scene& scene);
    // Shows what RenderSceneIfChanged drew: only the changed rectangles of a window's framebuffer,
    // else the whole frame.
    void Present();
    // Screen rectangles (x, y top-left, size) the last drawn frame changed, disjoint; the whole
    // target after a full draw.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };
    const std::vector<Box>& damage() const { return damage_; }
    // False: every changed frame is drawn whole (the reference damage is checked against).
    bool damageTracking = true;
    // Side of the square cells whose draws are compared from one frame to the next.
    static constexpr int kDamageCell = 32;
    // The next RenderSceneIfChanged draws (the window was exposed or resized).
    void Invalidate() { drawn_ = false; }
    void Render(const DrawList& list);
    const DrawList& lastDrawList() const { return list_; }
    // Loads, before the first frame, the pictures and fonts the scene's frame will draw, and every
    // picture `pictures` names, at the scale the scene is drawn at.
    // and the lines of every text under the subtrees the scene's UI asks to be made ready.
    void Preload(Scene& scene, const std::vector<std::string>& pictures);
    // Rasterises every text line under `root`, shown or not, at the size it has at rest on a canvas
    // drawn at `pixelScale`.
    void WarmTexts(GameObject& root, float pixelScale);
    // Frames drawn and frames found unchanged by RenderSceneIfChanged.
    long framesDrawn() const { return framesDrawn_; }
    long framesUnchanged() const { return framesUnchanged_; }
    // Text lines drawn, and of those the ones resampled (scaled or turned) rather than copied 1:1.
    long textDraws() const { return textDraws_; }
    long textDrawsResampled() const { return textDrawsResampled_; }
    TextureCache& textures() { return textures_; }
    std::size_t cachedTextLines() const { return textLines_.size(); }
    std::size_t maxCachedTextLines = 1024;
    // False: every picture is stretched from the kept one at every draw (a reference for tests).
    bool exactSizeCopies = true;
    // True for an accelerated renderer: its GPU scales upright pictures (no copy is made at their drawn
    // size), and shrinks a line made larger for as long as the line is animated.
    bool gpuScales = false;
    // Offscreen: pictures, text and fills are blended by the engine's own loops instead of SDL's
    // blitters (false: SDL draws everything, a reference for tests).
    bool ownBlending = true;

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // offscreen only: what own blending copies from
        int w = 0, h = 0;
        int pixelSize = 0;  // rasterised at
        std::string base;   // its key in textSizes_
        std::list<std::string>::iterator lru;
    };
    // A text line (font, weight, text) over all sizes: the sizes made and the sizes asked for.
    struct TextSizes {
        std::vector<int> sizes;
        AskedSizes<int> asked;
    };
    void Build(Scene& scene, DrawList& out);
    void Draw(bool mayDrawDamage);
    void RenderCommands(const DrawList& list, const Box* only);
    bool CoversTarget(const DrawList& list);
    void DrawQuad(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    TextTexture* TextLine(const DrawCommand& c);
    SDL_Texture* LineTexture(SDL_Surface* pixels);
    void FetchWindowTarget();
    void ClipToTarget();  // the whole target
    // Own blending applies: the offscreen target, with the text's or picture's pixels at hand.
    bool Own() const { return ownBlending && target_; }
    void OwnQuad(const DrawCommand& c, bool upright);
    // Damage: each cell's hash over the draws that reach it, in order, with their clips.
    bool CanDrawDamage() const;
    void HashCells(const DrawList& list, std::vector<std::uint64_t>& cells);
    Box QuadBounds(const DrawCommand& c) const;
    bool TextBounds(const DrawCommand& c, Box& out);
    void DrawDamage(const std::vector<std::uint64_t>& before);
    void SetClip(const SDL_Rect* r);  // a draw's clip, within the damage being drawn
    void MarkProvisional(const Box& b) { provisional_.push_back(b); }

    SDL_Renderer* renderer_;
    SDL_Surface* ownedSurface_ = nullptr;
    SDL_Surface* target_ = nullptr;  // what own blending draws into: the offscreen picture or the window's
    SDL_Window* window_ = nullptr;   // whose framebuffer is the target, fetched at every frame
    Box clip_;  // the clip rectangle in force, in target pixels
    bool ownsRenderer_ = false;
    TextureCache textures_;
    DrawList list_, next_;
    bool drawn_ = false;
    std::vector<std::uint64_t> cells_;  // of the last frame drawn
    int cellsW_ = 0, cellsH_ = 0;
    const SDL_Surface* cellsOf_ = nullptr;  // the target they describe
    std::vector<Box> damage_;
    std::optional<Box> drawing_;  // the damage rectangle being drawn
    // Drawn this frame from a stand-in (a picture or line made at another size while it animates):
    // drawn again next frame, when it may have come to rest.
    std::vector<Box> provisional_, redo_;
    std::vector<Box> bounds_;  // of each of list_'s commands, clipped, for the damage being drawn
    float cellsScale_ = 0;
    long framesDrawn_ = 0, framesUnchanged_ = 0;
    long textDraws_ = 0, textDrawsResampled_ = 0;
    std::unordered_map<std::string, TextTexture> textLines_;
    std::list<std::string> lru_;
    std::unordered_map<std::string, TextSizes> textSizes_;
};

}  // namespace engine
