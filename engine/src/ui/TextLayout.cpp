/*
 * Breaks text into lines, measures them and places them in a box. Layout resolves the font once,
 * then LayoutAt does the work for one whole-number size: Wrap makes the lines, their widths and
 * count give the total size, and the alignment gives the offsets. With best fit, Layout repeats
 * that for several sizes to find the largest that fits. Widths and line heights come from the
 * measurer passed in, and Measurer picks the one callers share.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {

namespace {
// Borrowed, not owned: whoever sets it must keep it alive until it is replaced or set to null,
// which brings back the approximate one.
ITextMeasurer* g_measurer = nullptr;

constexpr float kSlack = 0.5f;  // canvas pixels of rounding allowed when testing a fit

struct Token {
    std::string text;
    bool space;
};

// Splits a paragraph into runs of white space and runs of other letters.
std::vector<Token> Tokens(const std::vector<char32_t>& cps) {
    std::vector<Token> out;
    for (char32_t cp : cps) {
        const bool sp = Utf8::IsWhiteSpace(cp);
        if (out.empty() || out.back().space != sp) out.push_back({"", sp});
        out.back().text += Utf8::Encode(cp);
    }
    return out;
}

struct Lines {
    std::vector<std::string> lines;
    bool brokeWord = false;
};

Lines Wrap(const TextSettings& s, const std::string& font, int size, float boxWidth, ITextMeasurer& m) {
    Lines out;
    std::vector<char32_t> all = Utf8::Decode(s.text);
    // Starting with one paragraph gives an empty text one empty line, and a text ending in a line
    // feed an empty last line.
    std::vector<std::vector<char32_t>> paragraphs(1);
    for (char32_t cp : all) {
        if (cp == U'\n') paragraphs.emplace_back();
        else if (cp != U'\r') paragraphs.back().push_back(cp);
    }
    auto width = [&](const std::string& t) { return m.Width(font, size, s.bold, t); };
    for (const auto& para : paragraphs) {
        if (!s.wrap) {
            out.lines.push_back(Utf8::Encode(para));
            continue;
        }
        std::string line;
        // White space waits here until the next word is known to fit, so spaces at a line break or
        // after a paragraph's last word are dropped and don't count towards the width.
        std::string pendingSpace;
        for (const Token& tok : Tokens(para)) {
            if (tok.space) {
                pendingSpace += tok.text;
                continue;
            }
            std::string candidate = line + pendingSpace + tok.text;
            if (width(candidate) <= boxWidth + kSlack) {
                line = std::move(candidate);
                pendingSpace.clear();
                continue;
            }
            if (!line.empty()) {
                out.lines.push_back(line);
                line.clear();
            }
            pendingSpace.clear();
            if (width(tok.text) <= boxWidth + kSlack) {
                line = tok.text;
                continue;
            }
            // A word wider than the box: break it between letters, at least one letter a line.
            out.brokeWord = true;
            for (char32_t cp : Utf8::Decode(tok.text)) {
                std::string next = line + Utf8::Encode(cp);
                if (!line.empty() && width(next) > boxWidth + kSlack) {
                    out.lines.push_back(line);
                    line = Utf8::Encode(cp);
                } else {
                    line = std::move(next);
                }
            }
        }
        if (line.empty() && !pendingSpace.empty() && out.lines.empty()) line = pendingSpace;  // a text of spaces
        out.lines.push_back(line);
    }
    return out;
}

TextLayoutResult LayoutAt(const TextSettings& s, const std::string& font, int size, float boxWidth, float boxHeight,
                          ITextMeasurer& m, bool* brokeWord) {
    TextLayoutResult r;
    r.font = font;
    r.fontSize = size;
    r.lineHeight = m.LineHeight(font, size, s.bold) * s.lineSpacing;
    Lines wrapped = Wrap(s, font, size, boxWidth, m);
    if (brokeWord) *brokeWord = wrapped.brokeWord;
    for (auto& text : wrapped.lines) {
        TextLine line;
        line.width = text.empty() ? 0 : m.Width(font, size, s.bold, text);
        line.text = std::move(text);
        r.width = std::max(r.width, line.width);
        r.lines.push_back(std::move(line));
    }
    r.height = r.lineHeight * static_cast<float>(r.lines.size());
    r.fits = r.height <= boxHeight + kSlack && r.width <= boxWidth + kSlack;
    // The alignment counts row by row, three to a row: 5 gives column 2 and row 1, so factors 1
    // and 0.5, the right edge at middle height.
    const int a = static_cast<int>(s.alignment);
    const float hAlign = static_cast<float>(a % 3) * 0.5f;
    const float vAlign = static_cast<float>(a / 3) * 0.5f;
    // Negative when the text is taller than the box and not aligned to the top: height 120 in a
    // box of 100, centred, starts at -10.
    const float top = (boxHeight - r.height) * vAlign;
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        r.lines[i].x = (boxWidth - r.lines[i].width) * hAlign;
        r.lines[i].top = top + r.lineHeight * static_cast<float>(i);
    }
    return r;
}
}  // namespace

TextLayoutResult TextLayout::Layout(const TextSettings& s, float boxWidth, float boxHeight, ITextMeasurer& m) {
    const std::string font = m.ResolveFont(s.font, s.text);
    const int asked = std::max(1, static_cast<int>(std::lround(s.fontSize)));
    if (!s.bestFit) return LayoutAt(s, font, asked, boxWidth, boxHeight, m, nullptr);
    // Clamped to the asked size, so lo never passes hi even when the minimum is set larger.
    const int minSize = std::clamp(static_cast<int>(std::lround(s.minFontSize)), 1, asked);
    // Fitting is monotone in the size, so the largest size that fits is found by bisection.
    auto fitsAt = [&](int size) {
        bool broke = false;
        const TextLayoutResult r = LayoutAt(s, font, size, boxWidth, boxHeight, m, &broke);
        // Lines that split a word may fit the box, yet such a size is refused in favour of a
        // smaller one that keeps words whole.
        return r.fits && !broke;
    };
    int lo = minSize, hi = asked;
    if (fitsAt(hi)) return LayoutAt(s, font, hi, boxWidth, boxHeight, m, nullptr);
    // Nothing smaller is allowed, so the minimum is used even though the text overflows or splits
    // a word.
    if (!fitsAt(lo)) return LayoutAt(s, font, lo, boxWidth, boxHeight, m, nullptr);
    // With 10 and 20, mid is 15; if that fits, 17 is next, then 18 or 16, until the two are
    // neighbours.
    while (hi - lo > 1) {  // fits at lo, not at hi
        const int mid = (lo + hi) / 2;
        if (fitsAt(mid)) lo = mid;
        else hi = mid;
    }
    return LayoutAt(s, font, lo, boxWidth, boxHeight, m, nullptr);
}

ApproximateTextMeasurer& ApproximateTextMeasurer::Instance() {
    static ApproximateTextMeasurer m;
    return m;
}
float ApproximateTextMeasurer::Width(const std::string&, int size, bool, std::string_view utf8) {
    // Four letters at size 20 give 0.55 * 20 * 4 = 44; letters are counted, not bytes.
    return 0.55f * static_cast<float>(size) * static_cast<float>(Utf8::Length(utf8));
}
float ApproximateTextMeasurer::LineHeight(const std::string&, int size, bool) { return 1.2f * static_cast<float>(size); }

float TextLayout::PreferredWidth(const TextSettings& s, ITextMeasurer& m) {
    // Unwrapped in a huge box, so the width is that of the widest paragraph at the asked size.
    TextSettings unwrapped = s;
    unwrapped.wrap = false;
    unwrapped.bestFit = false;
    return LayoutAt(unwrapped, m.ResolveFont(s.font, s.text), std::max(1, static_cast<int>(std::lround(s.fontSize))),
                    1e9f, 1e9f, m, nullptr)
        .width;
}

ITextMeasurer& TextLayout::Measurer() { return g_measurer ? *g_measurer : ApproximateTextMeasurer::Instance(); }
void TextLayout::SetMeasurer(ITextMeasurer* measurer) { g_measurer = measurer; }

}  // namespace engine
