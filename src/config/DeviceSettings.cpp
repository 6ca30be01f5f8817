/*
 * Describes screens by size, safe insets, cutouts, corner radius and pixel density, and carries
 * five built-in profiles. The device table checks each member against its own range, and the
 * settings' table makes a list of such records with ShippedDevices as its built-in content.
 */
#include "config/DeviceSettings.h"

#include "config/Limits.h"

namespace config {

namespace {
// The profiles the game ships, for a start without a readable device list.
std::vector<DeviceSettings::Device> ShippedDevices() {
    // Shortens the rows below, which set a top inset but leave the left, right and bottom ones at
    // 0.
    auto device = [](const char* name, const char* description, const char* aspect, int width, int height, float top,
                     std::vector<std::array<float, 4>> cutouts, float cornerRadius, float density) {
        DeviceSettings::Device d;
        d.name = name;
        d.description = description;
        d.aspect = aspect;
        d.width = width;
        d.height = height;
        d.safeInsets = {0, top, 0, 0};
        d.cutouts = std::move(cutouts);
        d.cornerRadius = cornerRadius;
        d.density = density;
        return d;
    };
    // The numbers of a row depend on each other. The notch is centred, as 350 + 380 + 350 = 1080,
    // and its height of 84 equals the top inset. The centred hole leaves 508 on both sides of its
    // 64 and ends at 30 + 64 = 94, inside the inset of 100. The aspect is plain text, so it must
    // be kept in step by hand: 2340 / 1080 is 19.5 / 9.
    return {device("phone-16x9", "A plain phone: no notch, square corners", "16:9", 1080, 1920, 0, {}, 0, 2.5f),
            device("phone-notch", "A tall phone with a notch in the top edge", "19.5:9", 1080, 2340, 84,
                   {{350, 0, 380, 84}}, 96, 2.5f),
            device("phone-2x1", "A phone of exactly 2:1 with a camera hole at the top left", "2:1", 1080, 2160, 96,
                   {{56, 26, 60, 60}}, 64, 2.5f),
            device("phone-20x9", "A long phone with a centred camera hole", "20:9", 1080, 2400, 100,
                   {{508, 30, 64, 64}}, 80, 2.5f),
            device("tablet-4x3", "A 4:3 tablet: no notch, gently rounded corners", "4:3", 1536, 2048, 0, {}, 40, 2.0f)};
}
}  // namespace

const config::Table<DeviceSettings::Device>& DeviceSettings::Device::Table() {
    using D = Device;
    // A whole number for width and height, cast to float for the members measured in floats. The
    // corner radius may reach half of it, 8192, since two corners share a side.
    constexpr int kPixels = Limits::kMaxPixels;
    static const config::Table<D> table = [] {
        config::Table<D> t;
        t.Value("name", &D::name, std::string())
            .Value("description", &D::description, std::string())
            .Value("aspect", &D::aspect, std::string())
            .Number("width", &D::width, 1080, 1, kPixels)
            .Number("height", &D::height, 1920, 1, kPixels)
            .Number("safeInsets", &D::safeInsets, std::array<float, 4>{0, 0, 0, 0}, 0.0f, float(kPixels))
            .Number("cutouts", &D::cutouts, std::vector<std::array<float, 4>>{}, 0.0f, float(kPixels))
            .Number("cornerRadius", &D::cornerRadius, 0.0f, 0.0f, float(kPixels / 2))
            .Number("density", &D::density, 1.0f, 0.5f, 8.0f);
        return t;
    }();
    return table;
}

const config::Table<DeviceSettings>& DeviceSettings::Table() {
    static const config::Table<DeviceSettings> table = [] {
        config::Table<DeviceSettings> t;
        t.List("devices", &DeviceSettings::devices, Device::Table(), ShippedDevices);
        return t;
    }();
    return table;
}

}  // namespace config
