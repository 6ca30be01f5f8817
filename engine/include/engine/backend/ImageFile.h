#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// A picture read into memory as 8-bit RGBA, top row first (screenshots, checks on rendered output).
struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Channel values 0..255 of the pixel at (x, y): r, g, b, a.
    std::uint32_t At(int x, int y, int channel) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + channel]; }
};

class ImageFile {
public:
    // Any format SDL_image reads (PNG above all); nullopt when the file is missing or unreadable.
    static std::optional<PixelImage> Load(const std::filesystem::path& file);
};

}  // namespace engine
