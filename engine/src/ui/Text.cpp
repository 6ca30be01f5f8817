/*
 * Turns a component's text settings and box into laid-out lines and hands them to the draw sink.
 * Drawing goes through layout(), which lays the text out again only when the box, the settings or
 * the measurer changed. The preferred sizes bypass that cache and measure on every call.
 */
#include "engine/ui/Text.h"

#include "engine/ui/DrawSink.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TextSettings Text::settings() const {
    TextSettings s;
    s.text = text;
    s.font = font;
    s.fontSize = fontSize;
    s.minFontSize = minFontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = wrap;
    s.bestFit = bestFit;
    s.bold = bold;
    return s;
}

const TextLayoutResult& Text::layout() const {
    ITextMeasurer& m = TextLayout::Measurer();
    const Vec2 box = rectTransform().rect().size();
    TextSettings s = settings();
    // The measurer is compared by address: another one lays the text out again though box and
    // settings are equal.
    if (box == cacheBox_ && s == cacheKey_ && cacheMeasurer_ == &m) return cache_;
    cache_ = TextLayout::Layout(s, box.x, box.y, m);
    cacheKey_ = std::move(s);
    cacheBox_ = box;
    cacheMeasurer_ = &m;
    return cache_;
}

float Text::preferredWidth() const { return TextLayout::PreferredWidth(settings(), TextLayout::Measurer()); }

float Text::preferredHeight() const {
    TextSettings s = settings();
    s.bestFit = false;
    const float w = rectTransform().rect().width;
    return TextLayout::Layout(s, w, 1e9f, TextLayout::Measurer()).height;
}

void Text::PopulateDraw(DrawSink& builder) {
    if (text.empty()) return;
    const TextLayoutResult& l = layout();
    const Rect r = rectTransform().rect();
    const Color c = drawColor();
    for (const TextLine& line : l.lines) {
        if (line.text.empty()) continue;
        // line.top counts down from the box's upper edge: with r.y 100, height 50 and top 10, y is
        // 140.
        builder.AddTextLine(line.text, {r.x + line.x, r.y + r.height - line.top}, line.width, l.font, l.fontSize, bold,
                            c, l.lineHeight);
    }
}

}  // namespace engine
