#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/AskedSizes.h"
#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Textures of a renderer by asset path, loaded from PNG through SDL_image, all in one pixel format
// (the renderer's target's, so no blit converts channels). A picture is kept in memory at the
// window's scale (the art is made for the reference size, larger than most windows) and, for every
// size it is drawn at, as a texture of exactly that size: an unscaled copy is the fast path of every
// renderer, and the software renderer's scaled blit is its slowest. A missing or unreadable picture is
// logged once and reads as null (the caller draws a plain rectangle).
class TextureCache {
public:
    // The pixel format of textures and, for an offscreen renderer, of its target (an SDL_PixelFormatEnum).
    static std::uint32_t Format();

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Screen pixels per picture pixel the window shows the art at; pictures are kept at this scale
    // (never above 1). A change reloads them.
    void SetScale(float scale);
    float scale() const { return scale_; }
    // Starts a frame: sizes asked for in the last frame tell a resting picture from an animated one.
    void NextFrame();

    // The picture at the window's scale, for scaled draws; null when missing.
    SDL_Texture* Get(const std::string& path);
    // The part `uv` of the picture (top-left origin, fractions) as a texture of exactly w x h pixels,
    // made on first use unless the picture is being drawn at a size that changes from frame to frame
    // (then null: draw Get() scaled).
    // With keepPixels and `pixels` asked for, only the pixels are made and kept (the texture is null
    // until asked for without them).
    SDL_Texture* Sized(const std::string& path, const Rect& uv, int w, int h, SDL_Surface** pixels = nullptr);
    // The last Sized call made no copy because the picture is being scaled by an animation.
    bool lastSizedAnimated() const { return lastSizedAnimated_; }
    // The part `uv` (top-left origin, fractions) of a picture w x h pixels, in whole pixels within it.
    struct Part {
        int x, y, w, h;
    };
    static Part PartOf(int w, int h, const Rect& uv);
    // The picture at the window's scale as pixels; null when missing.
    SDL_Surface* Pixels(const std::string& path);
    // Exact-size textures keep their pixels as well: for a renderer that blends into its own target.
    bool keepPixels = false;
    // The picture could be loaded.
    bool Has(const std::string& path) { return Find(path) != nullptr; }
    // Every pixel is fully opaque: it can be drawn without blending.
    bool IsOpaque(const std::string& path);
    // Size of the picture file in pixels (zero when missing).
    Vec2 SizeOf(const std::string& path);
    // Loads the picture now (before the first frame rather than inside it).
    void Preload(const std::string& path) { Find(path); }
    void Clear();
    std::size_t size() const { return entries_.size(); }
    std::size_t sizedTextures() const;

    // Exact-size textures a picture keeps (least recently drawn go first), and how many frames an
    // unused one is kept.
    static constexpr std::size_t kMaxSizesPerPicture = 6;
    static constexpr long kUnusedFrames = 600;
    static constexpr int kMaxSizedSide = 4096;

private:
    bool lastSizedAnimated_ = false;
    struct SizedTexture {
        int x, y, w, h;  // source rectangle in the kept picture
        int dw, dh;      // texture size
        SDL_Texture* texture;
        long lastUsed;
        SDL_Surface* pixels;  // with keepPixels, else null
    };
    struct Entry {
        SDL_Surface* pixels = nullptr;  // at the window's scale, kept to make sized textures from
        SDL_Texture* texture = nullptr;  // the same, made when first drawn scaled
        Vec2 size;
        bool opaque = false;
        std::vector<SizedTexture> sized;
        AskedSizes<std::pair<int, int>> asked;
    };
    Entry* Find(const std::string& path);
    bool Load(const std::string& path, Entry& e);
    static void Release(Entry& e);
    static void Destroy(SizedTexture& s);

    SDL_Renderer* renderer_;
    float scale_ = 1;
    long frame_ = 0;
    std::map<std::string, Entry> entries_;
    std::set<std::string> missing_;
};

}  // namespace engine
