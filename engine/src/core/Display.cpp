/*
 * Keeps one process-wide display description, set either by Pin or from the window size by
 * FollowWindow, and derives frame sizes from it. A pinned description ignores the window until
 * Reset.
 */
#include "engine/core/Display.h"

#include <cmath>

namespace engine {

namespace {
struct DisplayState {
    DisplayInfo info;
    bool pinned = false;
};
DisplayState& S() {
    static DisplayState s;
    return s;
}
}  // namespace

const DisplayInfo& Display::Current() { return S().info; }

void Display::Pin(const DisplayInfo& info) {
    S().info = info;
    S().pinned = true;
}

bool Display::IsPinned() { return S().pinned; }

void Display::FollowWindow(Vec2 pixels) {
    if (S().pinned || pixels.x <= 0 || pixels.y <= 0) return;
    DisplayInfo& d = S().info;
    if (d.size == pixels && d.safeArea == Rect{0, 0, pixels.x, pixels.y} && d.cutouts.empty()) return;
    d = DisplayInfo{};
    d.size = pixels;
    d.safeArea = {0, 0, pixels.x, pixels.y};
}

void Display::Reset() { S() = DisplayState{}; }

// Grows one axis of the reference to match the display's aspect: 1920x1080 on a 1600x1200 display
// gives 1920x1440.
Vec2 Display::FramePixels(Vec2 reference) {
    const Vec2 size = Current().size;
    if (size.x <= 0 || size.y <= 0 || reference.x <= 0 || reference.y <= 0) return reference;
    const float aspect = size.x / size.y;
    if (aspect > reference.x / reference.y) return {std::round(reference.y * aspect), reference.y};
    return {reference.x, std::round(reference.x / aspect)};
}

float Display::UnitsPerDp(Vec2 reference) {
    const DisplayInfo& d = Current();
    const Vec2 frame = FramePixels(reference);
    if (d.density <= 0 || d.size.y <= 0 || frame.y <= 0) return kDefaultDensity;
    // Density 3 on a 2160-high display with a 1080-high frame gives 3 * 1080 / 2160 = 1.5 units.
    return d.density * frame.y / d.size.y;
}

}  // namespace engine
