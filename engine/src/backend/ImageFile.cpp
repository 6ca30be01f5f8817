/*
 * Loads PNG files into tightly packed RGBA pixels, turning down unsuitable files by their first
 * bytes before any decoding. Load runs CheckHeader first, then lets SDL_image decode, converts the
 * result to one pixel format and copies the rows out. Both report failure through the return
 * value, with a reason in `why` for callers that pass one.
 */
#include "engine/backend/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/FileReader.h"

namespace engine {

namespace {
void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}
}  // namespace

bool ImageFile::CheckHeader(const std::filesystem::path& file, std::string* why) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Head refuses what is not a regular file, without opening a device or waiting on a FIFO.
    const std::optional<std::string> head = FileReader::Head(file, 24, why);
    if (!head) return false;
    // A size that could not be read (ec set) is no refusal here; the pixel limits below still
    // apply.
    if (!ec && size > kMaxFileBytes) {
        Say(why, "larger than " + FileReader::Size(kMaxFileBytes));
        return false;
    }
    // The signature, then the IHDR chunk, which the format puts first: length 13, type, width, height.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* b = reinterpret_cast<const unsigned char*>(head->data());
    if (head->size() < 24 || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) {
        Say(why, "not a PNG file");
        return false;
    }
    // PNG stores numbers high byte first: 00 00 03 20 is 3 * 256 + 32 = 800. The last offset read
    // is 23, inside the 24 bytes checked above.
    auto be32 = [&](int at) {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
               std::uint32_t{b[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // The product is taken in 64 bits, because two 32-bit sides can overflow 32.
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxSide) || h > static_cast<std::uint32_t>(kMaxSide) ||
        static_cast<std::int64_t>(w) * h > kMaxPixels) {
        Say(why, std::to_string(w) + " x " + std::to_string(h) + " pixels is outside the limits (at most " +
                     std::to_string(kMaxSide) + " a side and " + std::to_string(kMaxPixels) + " in all)");
        return false;
    }
    return true;
}

std::optional<PixelImage> ImageFile::Load(const std::filesystem::path& file, std::string* why) {
    if (!CheckHeader(file, why)) return std::nullopt;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Say(why, std::string("cannot be decoded (") + IMG_GetError() + ")");
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        Say(why, "cannot be converted to RGBA");
        return std::nullopt;
    }
    PixelImage img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // SDL may pad its rows, so pitch can exceed width * 4; copying row by row leaves the padding
    // out.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * s->w * 4, static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace engine
