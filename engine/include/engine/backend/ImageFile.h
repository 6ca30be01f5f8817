#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
    // What a picture may be before it is decoded: a decoder allocates for the size the header
    // claims, so a small file could otherwise ask for gigabytes.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = 4096 * 4096;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Whether `file` is a regular PNG file within the limits, from its signature and header alone;
    // if not, why not.
    static bool CheckHeader(const std::filesystem::path& file, std::string* why = nullptr);
    // A PNG within the limits, decoded; nullopt (with why) when the file is missing, refused by
    // CheckHeader or unreadable.
    static std::optional<PixelImage> Load(const std::filesystem::path& file, std::string* why = nullptr);
};

}  // namespace engine
