/*
 * Measures text with real fonts and owns the open ones, one per font, size and boldness. Width,
 * LineHeight and ResolveFont all go through Get, which opens on demand, closes the least recently
 * used font when full and returns null on failure. Measuring then falls back to approximate
 * metrics, so layout still gets numbers.
 */
#include "engine/backend/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {
constexpr int kMaxSize = 1024;
constexpr int kProbeSize = 32;
}  // namespace

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    // Starts SDL_ttf only if nobody has yet; when that fails, Get returns null for every font.
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("[FontCache] Text engine could not start: ") + TTF_GetError());
}

FontCache::~FontCache() { Clear(); }

void FontCache::Clear() {
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    fonts_.clear();
    missing_.clear();
}

std::string FontCache::PathOf(const std::string& font) const { return font.empty() ? kDefaultFont : font; }

// The cache keeps ownership: a returned font may be closed by a later Get that opens another, or
// by Clear, so callers use it at once.
TTF_Font* FontCache::Get(const std::string& fontIn, int size, bool bold) {
    if (!ready_) return nullptr;
    const std::string font = PathOf(fontIn);
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    size = std::clamp(size, 1, kMaxSize);
    const auto key = std::make_tuple(font, size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.used = ++uses_;
        return it->second.font;
    }
    // Failures are remembered by font, not by size: one failed open is logged once and stops
    // further attempts until Clear.
    if (missing_.count(font)) return nullptr;
    const auto path = Resources::PathOf(font);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.string().c_str(), size);
    if (!f) {
        missing_.insert(font);
        Log::Error("[FontCache] Font not found: " + font);
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // Every size is a face of its own with its glyph cache (about 100 KB each once drawn): sizes come
    // and go with animations and fitting, so only the recent ones stay open.
    if (fonts_.size() >= kMaxOpen) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[key] = Open{f, ++uses_};
    return f;
}

bool FontCache::Available(const std::string& font) { return Get(font, kProbeSize, false) != nullptr; }

float FontCache::Width(const std::string& font, int size, bool bold, std::string_view utf8) {
    if (utf8.empty()) return 0;
    TTF_Font* f = Get(font, size, bold);
    if (!f) return ApproximateTextMeasurer::Instance().Width(font, size, bold, utf8);
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return ApproximateTextMeasurer::Instance().Width(font, size, bold, utf8);
    return static_cast<float>(w);
}

float FontCache::LineHeight(const std::string& font, int size, bool bold) {
    TTF_Font* f = Get(font, size, bold);
    if (!f) return ApproximateTextMeasurer::Instance().LineHeight(font, size, bold);
    return static_cast<float>(TTF_FontLineSkip(f));
}

// Keeps the asked font unless it lacks a letter that the fallback has; the first such letter moves
// the whole text to the fallback. A letter missing from both changes nothing.
std::string FontCache::ResolveFont(const std::string& fontIn, std::string_view utf8) {
    const std::string font = PathOf(fontIn);
    TTF_Font* primary = Get(font, kProbeSize, false);
    if (!primary) return Available(kFallbackFont) ? kFallbackFont : font;
    TTF_Font* fallback = nullptr;
    for (char32_t cp : Utf8::Decode(utf8)) {
        // ASCII and white space never cause a switch, so plain English text does not open the
        // fallback.
        if (cp < 0x80 || Utf8::IsWhiteSpace(cp) || TTF_GlyphIsProvided32(primary, static_cast<Uint32>(cp))) continue;
        if (!fallback) fallback = Get(kFallbackFont, kProbeSize, false);
        if (fallback && TTF_GlyphIsProvided32(fallback, static_cast<Uint32>(cp))) return kFallbackFont;
    }
    return font;
}

}  // namespace engine
