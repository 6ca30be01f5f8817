#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/DeviceSettings.h"
#include "engine/core/Display.h"

// A phone or tablet the desktop stands in for: its screen in device pixels, the insets its system
// bars and notch take, its cutouts and its rounded corners, as config/devices.json describes them.
struct DeviceProfile : config::DeviceSettings::Device {
    DeviceProfile() = default;
    explicit DeviceProfile(const config::DeviceSettings::Device& d) : Device(d) {}

    // The display the platform would report for it (rectangles from the lower-left corner, y up).
    engine::DisplayInfo Display() const;
    // A window of `height` pixels with the screen's aspect.
    int WindowWidth(int windowHeight) const;
    // Empty when the profile describes a possible screen, else why not.
    std::string Problem() const;

    // Every profile, or nothing with the reason in `error`: a value outside its range spoils the list.
    static std::optional<std::vector<DeviceProfile>> LoadAll(std::string* error,
                                                             std::string_view path = config::DeviceSettings::kPath);
    // One line per profile, for --device list.
    static std::string Listing(const std::vector<DeviceProfile>& profiles);
};
