#pragma once
#include <string>
#include <vector>

#include "save/AchievementData.h"
#include "save/SaveHandler.h"

// The achievements' counts and tiers under "achievement"; an unreadable record is kept under
// "achievement_unreadable" (then "achievement_unreadable_2", ...).
class AchievementSave : public SaveHandler {
public:
    static constexpr const char* kKey = "achievement";
    static constexpr const char* kUnreadableKey = "achievement_unreadable";

    enum class Loaded { Missing, Read, Unreadable };
    // An unreadable record is kept aside and logged; `out` is then untouched.
    static Loaded Load(std::vector<AchievementData>& out);
    static bool Save(const std::vector<AchievementData>& records);

    std::string_view Name() const override { return "achievements"; }
    int Version() const override { return 1; }
    bool Owns(std::string_view key) const override { return key == kKey || IsUnreadableKey(key, kUnreadableKey); }
};
