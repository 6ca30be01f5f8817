#pragma once
#include "engine/core/Math.h"
#include "ui/MonoHandler.h"

// What a label was authored with, kept the first time another look is put on it, so that the
// authored look can always be put back exactly.
class ThemedText : public MonoHandler {
public:
    ENGINE_COMPONENT(ThemedText)

    bool captured = false;
    engine::Color authoredColor;
    float authoredFontSize = 0;
    float authoredMinFontSize = 0;
    engine::Vec2 authoredSizeDelta;
    // Extra room the label's own rectangle takes with larger text.
    engine::Vec2 largeTextGrowth;
};
