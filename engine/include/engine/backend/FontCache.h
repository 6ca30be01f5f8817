#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/ui/TextLayout.h"

struct _TTF_Font;

namespace engine {

// Fonts opened through SDL_ttf (no window needed), by asset path and whole pixel size, and the
// measurer every text label uses. A missing font is logged once and measured approximately; the
// renderer then draws nothing for it.
class FontCache : public ITextMeasurer {
public:
    static constexpr const char* kDefaultFont = "fonts/main.ttf";
    static constexpr const char* kFallbackFont = "fonts/fallback.ttf";

    static FontCache& Instance();
    ~FontCache() override;

    // Empty path: the default font. Null when the file cannot be opened.
    _TTF_Font* Get(const std::string& font, int size, bool bold);
    bool Available(const std::string& font);

    float Width(const std::string& font, int size, bool bold, std::string_view utf8) override;
    float LineHeight(const std::string& font, int size, bool bold) override;
    // The asked font, or the fallback when the asked one lacks a letter of the text that the fallback has.
    std::string ResolveFont(const std::string& font, std::string_view utf8) override;

    // Closes every font (asset root changed, shutting down).
    void Clear();
    // Faces kept open; the least recently used one is closed to open another.
    static constexpr std::size_t kMaxOpen = 32;

private:
    FontCache();
    std::string PathOf(const std::string& font) const;
    struct Open {
        _TTF_Font* font = nullptr;
        unsigned long used = 0;  // use count at the last Get
    };
    std::map<std::tuple<std::string, int, bool>, Open> fonts_;
    unsigned long uses_ = 0;
    std::set<std::string> missing_;
    bool ready_ = false;
};

}  // namespace engine
