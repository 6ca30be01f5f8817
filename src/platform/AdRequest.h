#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

// What an ad request tells the ads provider about where the ad is shown and to whom.
struct AdRequest {
    // The provider's name for any simulator or emulator among the test devices.
    static constexpr const char* kTestDeviceSimulator = "SIMULATOR";
    enum class Gender { Unknown = 0, Male = 1, Female = 2 };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::optional<Gender> gender;
    std::optional<engine::DateTime> birthday;
    std::optional<bool> tagForChildDirectedTreatment;
    std::map<std::string, std::string> extras;

    bool operator==(const AdRequest&) const = default;
};
