#include "config/AchievementSettings.h"

#include <set>

#include "config/Limits.h"

namespace config {

const config::Table<AchievementSettings::Tier>& AchievementSettings::Tier::Table() {
    static const config::Table<Tier> table = [] {
        config::Table<Tier> t;
        t.Number("numRequestComplete", &Tier::numRequestComplete, 1, 1, Limits::kMaxCount)
            .Value("inforAchievement", &Tier::inforAchievement, std::string());
        return t;
    }();
    return table;
}

const config::Table<AchievementSettings::Group>& AchievementSettings::Group::Table() {
    static const config::Table<Group> table = [] {
        config::Table<Group> t;
        t.Number("achievementsType", &Group::achievementsType, 10, 1, 10)
            .Required()
            .Value("nameAchievement", &Group::nameAchievement, std::string())
            .Number("goldReward", &Group::goldReward, 0, 0, Limits::kMaxGold)
            .Value("icon", &Group::icon, std::string())
            .List("achievementObjects", &Group::achievementObjects, Tier::Table());
        return t;
    }();
    return table;
}

const config::Table<AchievementSettings>& AchievementSettings::Table() {
    static const config::Table<AchievementSettings> table = [] {
        config::Table<AchievementSettings> t;
        t.List("groups", &AchievementSettings::groups, Group::Table());
        return t;
    }();
    return table;
}

void AchievementSettings::Settle(Report& report) {
    std::set<int> kinds;
    std::vector<Group> kept;
    for (Group& g : groups) {
        const std::string which = "'" + g.nameAchievement + "' (kind " + std::to_string(g.achievementsType) + ")";
        if (g.achievementObjects.empty())
            report.Refuse("groups", which + " has no tiers", "it is left out");
        else if (!kinds.insert(g.achievementsType).second)
            report.Refuse("groups", which + " comes twice", "it is left out");
        else
            kept.push_back(std::move(g));
    }
    groups = std::move(kept);
}

}  // namespace config
