#pragma once
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "save/AchievementObject.h"

// One kind's authored definition: its tiers in order, and the gold each claimed tier pays.
struct AchievementGroup {
    AchievementsType achievementsType = AchievementsType::PLAYED;
    std::string nameAchievement;
    int goldReward = 0;
    std::vector<AchievementObject> achievementObjects;
    std::string icon;  // art shown in the kind's row
};

JSON_RECORD(AchievementGroup, achievementsType, nameAchievement, goldReward, achievementObjects, icon)
