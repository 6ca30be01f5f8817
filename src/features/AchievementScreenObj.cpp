#include "features/AchievementScreenObj.h"

AchievementScreenObj* AchievementScreenObj::instance = nullptr;

void AchievementScreenObj::SetAchievement(AchievementsType, int) {}

int AchievementScreenObj::numberAchievementComplete() const { return 0; }
