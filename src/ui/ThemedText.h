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
    // What was last put on the label: a colour or size found different since was set by the game's
    // own code, and becomes the authored one.
    engine::Color appliedColor;
    float appliedFontSize = 0;
    float authoredFontSize = 0;
    float authoredMinFontSize = 0;
    engine::Vec2 authoredSizeDelta;
    // Extra room the label's own rectangle takes with larger text.
    engine::Vec2 largeTextGrowth;
};
