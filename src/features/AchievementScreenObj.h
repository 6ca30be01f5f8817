#pragma once
#include "ui/MonoHandler.h"

// Kinds of counted player activity; stored as their integer values.
enum class AchievementsType {
    USE_HINT_ONE_LETTER = 1,
    USE_HINT_FULL_LETTER = 2,
    USE_SHUFFLE = 3,
    BUY_HINT_ONE_LETTER = 4,
    BUY_HINT_FULL_LETTER = 5,
    BUY_SHUFFLE = 6,
    EARN_COIN = 7,
    WIN_GAME = 8,
    WIN_DAILY_GAME = 9,
    PLAYED = 10,
};

// The achievements screen and counter. Filled in by the achievements work.
class AchievementScreenObj : public MonoHandler {
public:
    ENGINE_COMPONENT(AchievementScreenObj)
    static AchievementScreenObj* instance;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void SetAchievement(AchievementsType type, int amount);
    // Tiers complete and not yet collected; the menu's badge shows the number.
    int numberAchievementComplete() const;
};
