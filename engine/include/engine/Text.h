#pragma once
#include <string>

#include "engine/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A UTF-8 text label.
class Text : public Graphic {
public:
    ENGINE_COMPONENT(Text)
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;  // shrink to fit the rectangle, down to minFontSize
    float minFontSize = 10;
    bool bold = false;
};

}  // namespace engine
