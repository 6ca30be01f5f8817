#pragma once
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/DeviceProfile.h"

// What a player script's `dump` lists, read back, and the device profiles and looks the screen walks
// run on.

struct DumpRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct DumpItem {
    std::string path, text;
    bool interactable = false;
    DumpRect rect;
    std::optional<DumpRect> hit;  // the box that takes its presses, for what takes them
    float textW = 0, textH = 0;   // a text's lines as the font measures them
    bool clipped = false;         // cut by a mask: `rect` is what is left of its box
};

inline std::vector<DumpItem> ReadDump(const std::string& dump) {
    const auto rectOf = [](const auto& a) {
        return DumpRect{a[0].template get<float>(), a[1].template get<float>(), a[2].template get<float>(),
                        a[3].template get<float>()};
    };
    std::vector<DumpItem> items;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        const auto j = engine::ParseJson(line);
        if (!j || !j->contains("path") || !j->contains("rect")) continue;
        DumpItem item;
        item.path = (*j)["path"].get<std::string>();
        item.text = (*j)["text"].get<std::string>();
        item.interactable = (*j)["interactable"].get<bool>();
        item.rect = rectOf((*j)["rect"]);
        if (j->contains("hit")) item.hit = rectOf((*j)["hit"]);
        if (j->contains("textSize")) {
            item.textW = (*j)["textSize"][0].get<float>();
            item.textH = (*j)["textSize"][1].get<float>();
            item.clipped = (*j)["clipped"].get<bool>();
        }
        items.push_back(std::move(item));
    }
    return items;
}

struct ScreenLook {
    const char* name;
    bool highContrast, largeText;
};
constexpr ScreenLook kScreenLooks[] = {{"plain", false, false},
                                       {"highContrast", true, false},
                                       {"largeText", false, true},
                                       {"highContrastLargeText", true, true}};
constexpr const char* kDeviceNames[] = {"phone-16x9", "phone-notch", "phone-2x1", "phone-20x9", "tablet-4x3"};

// The profile called `name`, from the shipped list.
inline std::optional<DeviceProfile> FindDeviceProfile(const std::string& name, std::string* why) {
    const auto profiles = DeviceProfile::LoadAll(why);
    if (!profiles) return std::nullopt;
    const auto it = std::find_if(profiles->begin(), profiles->end(), [&](const auto& p) { return p.name == name; });
    if (it == profiles->end()) {
        *why = "no device profile " + name;
        return std::nullopt;
    }
    return *it;
}

inline void SaveLook(engine::KeyValueStore& store, const ScreenLook& look) {
    store.SetString("Accessibility", std::string(R"({"highContrast":)") + (look.highContrast ? "true" : "false") +
                                         R"(,"reducedMotion":false,"largeText":)" +
                                         (look.largeText ? "true" : "false") + "}");
}

inline bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A walk's case name: the device and the look, as GoogleTest allows ("phone_16x9_largeText").
inline std::string DeviceLookName(const std::string& device, const ScreenLook& look) {
    std::string n = device + "_" + look.name;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}
