#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "config/Table.h"

namespace config {

// The phones and tablets the desktop can stand in for, config/devices.json, measured in device
// pixels from the top-left corner. Defaults and ranges are in the tables; the rules between members
// (insets that leave a safe area, cutouts on the screen) are the profile's own.
struct DeviceSettings {
    struct Device {
        std::string name;
        std::string description;
        std::string aspect;  // as the maker advertises it: "19.5:9"
        int width, height;
        std::array<float, 4> safeInsets;            // left, top, right, bottom
        std::vector<std::array<float, 4>> cutouts;  // x, y from the top, width, height
        float cornerRadius;
        // Device pixels per density-independent pixel (dp), the unit touch sizes are given in.
        float density;

        Device() { Table().Reset(*this); }
        static const config::Table<Device>& Table();
    };

    std::vector<Device> devices;

    DeviceSettings() { Table().Reset(*this); }
    static constexpr std::string_view kPath = "config/devices";
    static constexpr bool kMissingIsError = true;
    static const config::Table<DeviceSettings>& Table();
};

}  // namespace config
