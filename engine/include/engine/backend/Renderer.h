#pragma once
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/backend/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Scene;

// Draws a DrawList with an SDL renderer (accelerated or software): quads as textured geometry,
// which carries rotation, scale, tint and alpha; text lines rasterised by SDL_ttf at the screen
// size, kept in a cache of recently drawn lines, and placed on whole pixels when unrotated so they
// stay crisp; clip rectangles for scroll viewports.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    // A software renderer drawing into its own offscreen picture; needs no display. Null on failure.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string* error = nullptr);
    // The offscreen picture as a PNG file.
    bool SavePng(const std::string& path, std::string* error = nullptr);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Color clearColor = Color::FromRgba8(24, 22, 40);

    // Builds the scene's draw list for the renderer's output size, clears and draws it (no present).
    void RenderScene(Scene& scene);
    void Render(const DrawList& list);
    const DrawList& lastDrawList() const { return list_; }
    TextureCache& textures() { return textures_; }
    std::size_t cachedTextLines() const { return textLines_.size(); }
    std::size_t maxCachedTextLines = 1024;

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator lru;
    };
    void DrawQuad(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    TextTexture* TextLine(const DrawCommand& c);

    SDL_Renderer* renderer_;
    SDL_Surface* ownedSurface_ = nullptr;
    bool ownsRenderer_ = false;
    TextureCache textures_;
    DrawList list_;
    std::unordered_map<std::string, TextTexture> textLines_;
    std::list<std::string> lru_;
};

}  // namespace engine
