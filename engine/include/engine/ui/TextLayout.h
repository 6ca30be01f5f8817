#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Font metrics at a whole pixel size. Sizes here are canvas pixels; the renderer rasterises at the
// screen size and places the lines where the layout put them.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual float Width(const std::string& font, int size, bool bold, std::string_view utf8) = 0;
    virtual float LineHeight(const std::string& font, int size, bool bold) = 0;
    // The font that will draw this text (a fallback when the asked one lacks some of its letters).
    virtual std::string ResolveFont(const std::string& font, std::string_view) { return font; }
};

// Metrics without any font file: a fixed advance per letter. What labels measure with until a
// front end hands the layout its real fonts, and what a font that cannot be opened falls back to.
class ApproximateTextMeasurer : public ITextMeasurer {
public:
    static ApproximateTextMeasurer& Instance();
    float Width(const std::string& font, int size, bool bold, std::string_view utf8) override;
    float LineHeight(const std::string& font, int size, bool bold) override;
};

struct TextSettings {
    std::string text;
    std::string font;
    float fontSize = 48;
    float minFontSize = 10;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    bool bold = false;
    bool operator==(const TextSettings&) const = default;
};

struct TextLine {
    std::string text;
    float width = 0;
    float x = 0;    // left edge, relative to the box's left
    float top = 0;  // top edge, downward from the box's top
};

struct TextLayoutResult {
    std::string font;  // as resolved by the measurer
    int fontSize = 0;  // the size used (smaller than asked when best fit shrank it)
    float lineHeight = 0;
    float width = 0;   // widest line
    float height = 0;  // all lines
    bool fits = true;  // every line inside the box
    std::vector<TextLine> lines;
};

class TextLayout {
public:
    // Breaks the text into lines for a box of the given size: at '\n' always, at white space when
    // wrapping, inside a word only when the word alone is wider than the box. Best fit takes the
    // largest whole size from fontSize down to minFontSize at which the text fits without breaking
    // a word; when none does it takes minFontSize.
    static TextLayoutResult Layout(const TextSettings& settings, float boxWidth, float boxHeight, ITextMeasurer& measurer);
    // Width of the widest '\n'-separated line and the height of the whole text at fontSize, unwrapped.
    static float PreferredWidth(const TextSettings& settings, ITextMeasurer& measurer);

    // The measurer every label uses: the one the front end (or a test) installed, else the approximate one.
    static ITextMeasurer& Measurer();
    static void SetMeasurer(ITextMeasurer* measurer);  // null: back to the approximate one
};

}  // namespace engine
