/*
 * Turns a resource path into a shared sprite that carries its path, its name and the size read
 * from the PNG header; no pixels are decoded here. Load fills one cache that lives as long as the
 * program, and Paths and Clear work on that same cache.
 */
#include "engine/ui/SpriteLoader.h"

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
std::map<std::string, SpriteRef>& Cache() {
    static std::map<std::string, SpriteRef> cache;
    return cache;
}

// Width and height from the IHDR chunk that every PNG starts with.
bool PngSize(const std::filesystem::path& file, Vec2& size) {
    std::ifstream in(file, std::ios::binary);
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20.
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (b[i] != sig[i]) return false;
    auto be32 = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    size = {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    return true;
}
}  // namespace

SpriteRef SpriteLoader::Load(std::string_view pathView) {
    const std::string path(pathView);
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->name = std::filesystem::path(path).stem().string();
    const auto file = Resources::PathOf(path);
    // A failed image is still cached below, so the error is logged once per path until Clear.
    if (file.empty() || !PngSize(file, sprite->size)) Log::Error("[SpriteLoader] Image not found: " + path);
    Cache()[path] = sprite;
    return sprite;
}

void SpriteLoader::Clear() { Cache().clear(); }

std::vector<std::string> SpriteLoader::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, sprite] : Cache())
        if (sprite->size.x > 0) out.push_back(path);
    return out;
}

}  // namespace engine
