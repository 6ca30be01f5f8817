#pragma once
#include <string>

#include "engine/core/Json.h"
#include "save/AchievementsType.h"

// One tier of an achievement. Saved as it stands, fields in this order.
struct AchievementObject {
    AchievementsType achievementsType = AchievementsType::PLAYED;
    int numCurrentAchievement = 0;  // may run past the target
    int numRequestComplete = 1;
    std::string inforAchievement;
    // 1-based number of the tier in its group, so also the index of the tier after it.
    int level = 1;
    bool clickedReward = false;
    bool showAchievement = false;

    bool IsComplete() const { return numCurrentAchievement >= numRequestComplete; }
    int ShownProgress() const { return numCurrentAchievement < numRequestComplete ? numCurrentAchievement : numRequestComplete; }
};

JSON_RECORD(AchievementObject, achievementsType, numCurrentAchievement, numRequestComplete, inforAchievement, level,
            clickedReward, showAchievement)
