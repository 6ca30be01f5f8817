#pragma once

// Shared easing helpers for code that tweens by hand.
class Utilities {
public:
    static float EaseIn(float t);   // t³
    static float EaseOut(float t);  // 1 − (1 − t)³
};
