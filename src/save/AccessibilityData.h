#pragma once
#include "engine/core/Json.h"

// The player's accessibility choices, stored on their own under "Accessibility" so that the "Data"
// profile keeps its exact format. Members missing from an older save stay off.
struct AccessibilityData {
    bool highContrast = false;
    bool reducedMotion = false;
    bool largeText = false;
};

JSON_RECORD(AccessibilityData, highContrast, reducedMotion, largeText)
