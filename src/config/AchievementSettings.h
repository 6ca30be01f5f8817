#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "config/Table.h"

namespace config {

// The authored achievement groups, config/achievements.json: one group per kind the game counts,
// each with its tiers in order. Defaults and ranges are in the tables.
struct AchievementSettings {
    struct Tier {
        int numRequestComplete;
        std::string inforAchievement;

        Tier() { Table().Reset(*this); }
        static const config::Table<Tier>& Table();
    };
    struct Group {
        int achievementsType;  // a kind the game counts: 1 … 10
        std::string nameAchievement;
        int goldReward;
        std::string icon;
        std::vector<Tier> achievementObjects;

        Group() { Table().Reset(*this); }
        static const config::Table<Group>& Table();
    };

    std::vector<Group> groups;

    AchievementSettings() { Table().Reset(*this); }
    static constexpr std::string_view kPath = "config/achievements";
    static constexpr bool kMissingIsError = true;
    static const config::Table<AchievementSettings>& Table();
    // A kind's second group, and a group without tiers, are left out.
    void Settle(Report& report);
};

}  // namespace config
