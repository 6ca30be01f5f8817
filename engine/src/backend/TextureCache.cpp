/*
 * Loads images once per path and hands out their pixels, a texture for drawing at any size, or
 * copies stretched to an exact size. Find is the way in for all the lookups: it returns the cached
 * entry or calls Load, and remembers failures. NextFrame advances the frame count that dates the
 * sized copies and drops those long unused. The cache owns all surfaces and textures it returns;
 * Clear, and so a change of scale, ends their life, and sized copies may go sooner. The renderer
 * must outlive the cache, as SDL destroys textures with their renderer.
 */
#include "engine/backend/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/ImageFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// No alpha mask means no alpha channel. Otherwise pixels are read as 32-bit values, so the surface
// must have that depth; the first pixel that is not solid ends the search.
bool AllOpaque(const SDL_Surface* s) {
    if (s->format->Amask == 0) return true;
    const Uint32 amask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) return false;
    }
    return true;
}

// Bilinear, as the renderers' own scaled copies filter: a picture made at its drawn size looks as it did
// when it was stretched at every draw.
SDL_Surface* Stretched(SDL_Surface* src, const SDL_Rect* part, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, TextureCache::Format());
    if (!out) return nullptr;
    if (SDL_SoftStretchLinear(src, part, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}
}  // namespace

std::uint32_t TextureCache::Format() { return SDL_PIXELFORMAT_ARGB8888; }

TextureCache::~TextureCache() { Clear(); }

// The pointers are cleared so that a second Release of the entry finds nothing to free.
void TextureCache::Release(Entry& e) {
    for (SizedTexture& s : e.sized) Destroy(s);
    e.sized.clear();
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e.texture = nullptr;
    e.pixels = nullptr;
}

void TextureCache::Clear() {
    // The set of missing paths is left alone, so failed paths stay refused after a reload.
    for (auto& [path, e] : entries_) Release(e);
    entries_.clear();
}

std::size_t TextureCache::sizedTextures() const {
    std::size_t n = 0;
    for (const auto& [path, e] : entries_) n += e.sized.size();
    return n;
}

void TextureCache::SetScale(float scale) {
    // Steps of 1/64: a window being dragged to another size reloads at most once a step.
    scale = std::clamp(std::round(scale * 64.0f) / 64.0f, 1.0f / 64.0f, 1.0f);
    if (scale == scale_) return;
    scale_ = scale;
    // The paths are copied first, because Clear empties the map and Find fills it again. A scale
    // of 0.7 was rounded to 45/64 before this point.
    std::vector<std::string> loaded;
    for (const auto& [path, e] : entries_) loaded.push_back(path);
    Clear();
    for (const std::string& path : loaded) Find(path);
}

void TextureCache::NextFrame() {
    ++frame_;
    // Sweeping once in 60 frames is enough, so a copy may outlive its limit by up to a minute's
    // sixtieth part at 60 frames a second.
    if (frame_ % 60 != 0) return;
    for (auto& [path, e] : entries_)
        std::erase_if(e.sized, [&](SizedTexture& s) {
            // Destroy has to run here, as erasing the element does not free its texture or pixels.
            if (frame_ - s.lastUsed <= kUnusedFrames) return false;
            Destroy(s);
            return true;
        });
}

bool TextureCache::Load(const std::string& path, Entry& e) {
    const auto file = Resources::PathOf(path);
    std::string why;
    if (!file.empty() && !ImageFile::CheckHeader(file, &why)) Log::Error("[TextureCache] " + path + " is not read: " + why);
    SDL_Surface* loaded = why.empty() && !file.empty() ? IMG_Load(file.string().c_str()) : nullptr;
    if (!loaded) return false;
    // Taken before any scaling: SizeOf reports the file's own size whatever the scale.
    e.size = {static_cast<float>(loaded->w), static_cast<float>(loaded->h)};
    // 32-bit with alpha whatever the file holds: the software renderer's geometry path mishandles
    // 24-bit textures.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, Format(), 0);
    SDL_FreeSurface(loaded);
    if (!pixels) return false;
    if (scale_ < 1) {
        // At 45/64 a width of 1000 becomes 703; the lower limit of 1 keeps tiny pictures from
        // vanishing.
        const int w = std::max(1, static_cast<int>(std::lround(e.size.x * scale_)));
        const int h = std::max(1, static_cast<int>(std::lround(e.size.y * scale_)));
        SDL_Surface* small = Stretched(pixels, nullptr, w, h);
        SDL_FreeSurface(pixels);
        if (!small) return false;
        pixels = small;
    }
    e.pixels = pixels;
    e.opaque = AllOpaque(pixels);
    return true;
}

TextureCache::Entry* TextureCache::Find(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = entries_.find(path); it != entries_.end()) return &it->second;
    // A missing image costs one log line, not a file read at every draw.
    if (missing_.count(path)) return nullptr;
    Entry e;
    if (!Load(path, e)) {
        Release(e);
        missing_.insert(path);
        Log::Error("[TextureCache] Image not found: " + path);
        return nullptr;
    }
    return &(entries_[path] = std::move(e));
}

SDL_Texture* TextureCache::Get(const std::string& path) {
    Entry* e = Find(path);
    if (!e) return nullptr;
    // Made on first use, so pictures drawn only from their pixels never get one. A failure is not
    // remembered and the next call tries again.
    if (!e->texture) {
        e->texture = SDL_CreateTextureFromSurface(renderer_, e->pixels);
        if (!e->texture) return nullptr;
        SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e->texture, SDL_ScaleModeLinear);
    }
    return e->texture;
}

// Leaves the pointers as they are, so the element must be erased straight after, as the callers
// do.
void TextureCache::Destroy(SizedTexture& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.pixels) SDL_FreeSurface(s.pixels);
}

TextureCache::Part TextureCache::PartOf(int pw, int ph, const Rect& uv) {
    // Stopping at pw - 1 leaves room for a width of at least 1. In a picture 100 wide, x 0.25 and
    // width 0.5 give 25 and 50, while x 1.0 gives 99 and 1.
    const int x = std::clamp(static_cast<int>(std::lround(uv.x * static_cast<float>(pw))), 0, pw - 1);
    const int y = std::clamp(static_cast<int>(std::lround(uv.y * static_cast<float>(ph))), 0, ph - 1);
    const int w = std::clamp(static_cast<int>(std::lround(uv.width * static_cast<float>(pw))), 1, pw - x);
    const int h = std::clamp(static_cast<int>(std::lround(uv.height * static_cast<float>(ph))), 1, ph - y);
    return {x, y, w, h};
}

SDL_Surface* TextureCache::Pixels(const std::string& path) {
    Entry* e = Find(path);
    return e ? e->pixels : nullptr;
}

// Null can still mean success: with kept pixels and `out` given, the result is in `out` alone.
// When nothing is made `out` is not written, so the caller must set it beforehand.
SDL_Texture* TextureCache::Sized(const std::string& path, const Rect& uv, int w, int h, SDL_Surface** out) {
    lastSizedAnimated_ = false;
    Entry* e = Find(path);
    // Far larger than any screen: stretched at the draw rather than kept.
    if (!e || w <= 0 || h <= 0 || w > kMaxSizedSide || h > kMaxSizedSide) return nullptr;
    const auto [sx, sy, sw, sh] = PartOf(e->pixels->w, e->pixels->h, uv);
    const std::pair<int, int> size{w, h};
    // Noted before the search, so that sizes served from the cache count as asked for too.
    e->asked.Note(frame_, size);

    // Asked for its pixels with kept pixels on: they are what is drawn, no texture is made.
    const bool pixelsOnly = out && keepPixels;
    auto texture = [&](SDL_Surface* pixels) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            // Drawn at its own size, one texel to a pixel, so no filtering is needed.
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        }
        return t;
    };
    for (SizedTexture& s : e->sized)
        if (s.dw == w && s.dh == h && s.x == sx && s.y == sy && s.w == sw && s.h == sh) {
            s.lastUsed = frame_;
            if (out) *out = s.pixels;
            // A copy first made for its pixels alone gets its texture when one is asked for.
            if (!s.texture && !pixelsOnly && s.pixels) s.texture = texture(s.pixels);
            return s.texture;
        }
    // Drawn last frame at other sizes only: it is being scaled by an animation, and a texture made
    // now would serve one frame.
    if (e->asked.Animated(size)) {
        lastSizedAnimated_ = true;
        return nullptr;
    }
    const SDL_Rect part{sx, sy, sw, sh};
    SDL_Surface* pixels = Stretched(e->pixels, &part, w, h);
    if (!pixels) return nullptr;
    SDL_Texture* t = pixelsOnly ? nullptr : texture(pixels);
    // Pixels stay only if they are to be kept, and go as well when the texture they were meant for
    // failed.
    if (!keepPixels || (!t && !pixelsOnly)) {
        SDL_FreeSurface(pixels);
        pixels = nullptr;
    }
    if (!t && !pixels) return nullptr;
    // At the limit the copy unused for longest makes room, so one picture cannot pile up sizes
    // between sweeps.
    if (e->sized.size() >= kMaxSizesPerPicture) {
        auto oldest = std::min_element(e->sized.begin(), e->sized.end(),
                                       [](const SizedTexture& a, const SizedTexture& b) { return a.lastUsed < b.lastUsed; });
        Destroy(*oldest);
        e->sized.erase(oldest);
    }
    e->sized.push_back({sx, sy, sw, sh, w, h, t, frame_, pixels});
    if (out) *out = pixels;
    return t;
}

bool TextureCache::IsOpaque(const std::string& path) {
    // A picture that cannot be loaded counts as not opaque, so callers go on blending.
    const Entry* e = Find(path);
    return e && e->opaque;
}

Vec2 TextureCache::SizeOf(const std::string& path) {
    const Entry* e = Find(path);
    return e ? e->size : Vec2{0, 0};
}

}  // namespace engine
