#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Display.h"

// A phone or tablet the desktop stands in for: its screen in device pixels, the insets its system
// bars and notch take, its cutouts and its rounded corners. Profiles live in config/devices.json and
// are measured from the top-left corner, as phone makers describe them.
struct DeviceProfile {
    std::string name;
    std::string description;
    std::string aspect;  // as the maker advertises it: "19.5:9"
    int width = 1080, height = 1920;
    std::array<float, 4> safeInsets{0, 0, 0, 0};   // left, top, right, bottom
    std::vector<std::array<float, 4>> cutouts;     // x, y from the top, width, height
    float cornerRadius = 0;

    // The display the platform would report for it (rectangles from the lower-left corner, y up).
    engine::DisplayInfo Display() const;
    // A window of `height` pixels with the screen's aspect.
    int WindowWidth(int windowHeight) const;
    // Empty when the profile describes a possible screen, else why not.
    std::string Problem() const;

    static constexpr std::string_view kPath = "config/devices";
    // Every profile, or nothing with the reason in `error`.
    static std::optional<std::vector<DeviceProfile>> LoadAll(std::string* error, std::string_view path = kPath);
    // One line per profile, for --device list.
    static std::string Listing(const std::vector<DeviceProfile>& profiles);
};
