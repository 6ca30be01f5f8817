#include "engine/backend/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [path, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures_.clear();
}

SDL_Texture* TextureCache::Get(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.texture;
    if (missing_.count(path)) return nullptr;
    const auto file = Resources::PathOf(path);
    // Every picture goes to 32-bit RGBA first: the software renderer's geometry path mishandles
    // 24-bit textures (a photo-like background without alpha crashes it).
    SDL_Texture* t = nullptr;
    if (SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.string().c_str())) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
            t = SDL_CreateTextureFromSurface(renderer_, rgba);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(loaded);
    }
    if (!t) {
        missing_.insert(path);
        Log::Error("[TextureCache] Image not found: " + path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    textures_[path] = {t, {static_cast<float>(w), static_cast<float>(h)}};
    return t;
}

Vec2 TextureCache::SizeOf(const std::string& path) {
    if (!Get(path)) return {0, 0};
    return textures_[path].size;
}

}  // namespace engine
