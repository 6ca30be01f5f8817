/*
 * Cubic easing: at 0.5, EaseIn gives 0.125 and EaseOut 0.875.
 */
#include "ui/Utilities.h"

float Utilities::EaseIn(float t) { return t * t * t; }

float Utilities::EaseOut(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
