/*
 * Turns the device descriptions of the settings into profiles that the desktop can imitate.
 * LoadAll reads the list and runs Problem on every entry, so the profiles it returns have sizes
 * that Display and WindowWidth can work with. One bad entry, a repeated name or an empty list
 * rejects the whole list with a reason.
 */
#include "platform/DeviceProfile.h"

#include <cmath>
#include <set>
#include <sstream>

#include "config/Limits.h"
#include "config/Loader.h"

// Profiles measure from the top-left corner with y down, the engine from the lower-left with y up.
// On a 1080 x 2400 screen with insets of 100 above and 50 below, the safe area is {0, 50, 1080,
// 2250}, and a cutout 80 high at y 0 moves to y 2320.
engine::DisplayInfo DeviceProfile::Display() const {
    engine::DisplayInfo d;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const auto [left, top, right, bottom] = safeInsets;
    d.size = {w, h};
    d.safeArea = {left, bottom, w - left - right, h - top - bottom};
    for (const auto& [x, y, cw, ch] : cutouts) d.cutouts.push_back({x, h - y - ch, cw, ch});
    d.cornerRadius = cornerRadius;
    d.density = density;
    return d;
}

int DeviceProfile::WindowWidth(int windowHeight) const {
    // Worked out in double, so there is no integer division or overflow: 1080 x 2400 at a window
    // height of 1200 gives 540. The profile's height must not be zero, which Problem() checks.
    return static_cast<int>(std::lround(static_cast<double>(windowHeight) * width / height));
}

std::string DeviceProfile::Problem() const {
    if (name.empty()) return "a profile has no name";
    const std::string who = "profile '" + name + "': ";
    constexpr int kMax = config::Limits::kMaxPixels;
    if (width <= 0 || height <= 0 || width > kMax || height > kMax)
        return who + "the screen must be 1 to " + std::to_string(kMax) + " pixels on each side";
    for (float inset : safeInsets)
        if (!(inset >= 0)) return who + "safe insets cannot be negative";
    if (safeInsets[0] + safeInsets[2] >= static_cast<float>(width) ||
        safeInsets[1] + safeInsets[3] >= static_cast<float>(height))
        return who + "the safe insets leave no safe area";
    for (const auto& [x, y, w, h] : cutouts)
        if (!(x >= 0 && y >= 0 && w > 0 && h > 0) || x + w > static_cast<float>(width) || y + h > static_cast<float>(height))
            return who + "a cutout lies outside the screen";
    // Two corners share the shorter side, so a 1080 pixel wide screen allows a radius of at most
    // 540.
    if (!(cornerRadius >= 0) || cornerRadius * 2 > static_cast<float>(std::min(width, height)))
        return who + "the corner radius does not fit the screen";
    return {};
}

std::optional<std::vector<DeviceProfile>> DeviceProfile::LoadAll(std::string* error, std::string_view path) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<DeviceProfile>> {
        if (error) *error = why;
        return std::nullopt;
    };
    config::Loader::Outcome outcome;
    const config::DeviceSettings list = config::Loader::Load<config::DeviceSettings>(path, &outcome, true);
    if (!outcome.found) return fail("there is no device list " + std::string(path));
    if (!outcome.readable) return fail("the device list cannot be read (" + outcome.error + ")");
    if (!outcome.refusals.empty()) {
        const config::Report::Refusal& r = outcome.refusals.front();
        return fail("the device list " + std::string(path) + ": " + r.key + " " + r.why);
    }
    std::set<std::string> names;
    std::vector<DeviceProfile> profiles;
    for (const config::DeviceSettings::Device& d : list.devices) {
        // The reference holds only until the next emplace_back, which may move the profiles.
        const DeviceProfile& p = profiles.emplace_back(d);
        if (const std::string problem = p.Problem(); !problem.empty()) return fail("the device list: " + problem);
        if (!names.insert(p.name).second) return fail("the device list names '" + p.name + "' twice");
    }
    if (profiles.empty()) return fail("the device list is empty");
    return profiles;
}

std::string DeviceProfile::Listing(const std::vector<DeviceProfile>& profiles) {
    std::size_t nameWidth = 0;
    for (const DeviceProfile& p : profiles) nameWidth = std::max(nameWidth, p.name.size());
    std::ostringstream out;
    for (const DeviceProfile& p : profiles) {
        std::string size = std::to_string(p.width) + " x " + std::to_string(p.height);
        // Pads into columns: "1080 x 2400" has 11 characters and gets 2 spaces to reach 13. A
        // longer text gets one space, which also keeps the unsigned subtraction from wrapping.
        out << p.name << std::string(nameWidth + 2 - p.name.size(), ' ') << size << std::string(size.size() < 13 ? 13 - size.size() : 1, ' ')
            << p.aspect << std::string(p.aspect.size() < 8 ? 8 - p.aspect.size() : 1, ' ') << p.description << "\n";
    }
    return out.str();
}
