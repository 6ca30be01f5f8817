#pragma once
#include <string>

#include "engine/core/Json.h"
#include "save/AchievementObject.h"

// The player's state of one kind: the tier being counted now.
struct AchievementData {
    AchievementsType achievementsType = AchievementsType::PLAYED;
    std::string nameAchievement;
    int goldReward = 0;
    AchievementObject achievementObject;
};

JSON_RECORD(AchievementData, achievementsType, nameAchievement, goldReward, achievementObject)
