#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Textures of a renderer by asset path, loaded from PNG through SDL_image on first use. A missing or
// unreadable picture is logged once and reads as null (the caller draws a plain rectangle).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(const std::string& path);
    Vec2 SizeOf(const std::string& path);
    void Clear();
    std::size_t size() const { return textures_.size(); }

private:
    struct Entry {
        SDL_Texture* texture;
        Vec2 size;
    };
    SDL_Renderer* renderer_;
    std::map<std::string, Entry> textures_;
    std::set<std::string> missing_;
};

}  // namespace engine
