#pragma once
#include "engine/ui/UiKind.h"
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A UTF-8 text label.
class Text : public Graphic {
public:
    ENGINE_COMPONENT(Text)
    Text() {
        raycastTarget = false;
        MarkKind(UiKind::Text);
    }
    std::string text;
    float fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;  // shrink to fit the rectangle, down to minFontSize
    float minFontSize = 10;
    bool bold = false;
    std::string font;        // asset path of the font; empty: the default font
    float lineSpacing = 1.0f;  // multiple of the font's line height

    // Lines, font size and extent inside the current rectangle, measured with the real font (cached
    // until the text, its settings or its rectangle change).
    const TextLayoutResult& layout() const;
    // Unwrapped width and the height at the current width, at fontSize, for layout groups.
    float preferredWidth() const;
    float preferredHeight() const;
    void PopulateDraw(DrawSink& builder) override;

    TextSettings settings() const;

private:
    mutable TextLayoutResult cache_;
    mutable TextSettings cacheKey_;
    mutable Vec2 cacheBox_{-1, -1};
    mutable const void* cacheMeasurer_ = nullptr;
};

}  // namespace engine
