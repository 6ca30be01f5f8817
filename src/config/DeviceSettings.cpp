#include "config/DeviceSettings.h"

#include "config/Limits.h"

namespace config {

const config::Table<DeviceSettings::Device>& DeviceSettings::Device::Table() {
    using D = Device;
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
        t.List("devices", &DeviceSettings::devices, Device::Table());
        return t;
    }();
    return table;
}

}  // namespace config
