#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the platform reports about the screen the game fills, in device pixels. Rectangles are
// measured from the screen's lower-left corner, y up, as platforms report safe areas.
struct DisplayInfo {
    Vec2 size{1080, 1920};
    // The part clear of notches, rounded corners and system bars.
    Rect safeArea{0, 0, 1080, 1920};
    // Camera holes and notches.
    std::vector<Rect> cutouts;
    // Radius of the screen's rounded corners; 0 for square ones.
    float cornerRadius = 0;
    // Device pixels per dp, the unit touch sizes are given in; 0 when unknown (a desktop window).
    float density = 0;
    bool operator==(const DisplayInfo&) const = default;
};

// The current display. A desktop window is a display of its own pixels with nothing cut away; a
// chosen device profile is pinned and stays the display whatever the window's size, so the game
// fits itself to the phone it stands in for.
class Display {
public:
    static const DisplayInfo& Current();
    static void Pin(const DisplayInfo& info);
    static bool IsPinned();
    // The front end's drawable size, taken unless a profile is pinned; a side of zero is ignored.
    static void FollowWindow(Vec2 pixels);
    // Unpinned, 1080 x 1920, nothing cut away.
    static void Reset();
    // The reference resolution widened or heightened to the display's aspect, in whole pixels: the
    // size a headless frame is drawn at, one pixel per canvas unit.
    static Vec2 FramePixels(Vec2 reference = {1080, 1920});
    // Frame pixels (canvas units) per dp. With no density known, the frame counts as a phone's
    // screen of 2.5 pixels per dp.
    static float UnitsPerDp(Vec2 reference = {1080, 1920});
    static constexpr float kDefaultDensity = 2.5f;
};

}  // namespace engine
