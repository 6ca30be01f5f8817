#pragma once
#include <vector>

#include "data/DataInGame.h"
#include "engine/core/Json.h"

// The game controller's authored tuning values (config/game.json), described once: the controller
// carries them as its own fields and the settings file is read straight onto them. The values here
// are the ones used when the file sets none.
struct GameSettings {
    int COMPLETED_STAGES_EARN_GOLD = 10;
    int TOTAL_SHUFFLE_GIRD_ONE_LEVEL = 10;
    int GOLD_REWARD_COMPLETED_WORD = 60;
    int GOLD_REWARD_DAILY_CHALLENGE = 60;
    int GOLD_REWARD_FREE_COIN = 30;
    std::vector<int> rewardDailyGifts;
    // Without an authored profile a first start still has a level to play.
    DataInGame dataDefaultFirstPlayGame = [] {
        DataInGame d;
        d.lastLevel = 1;
        return d;
    }();
    bool makeLevelPosition = false;
};
JSON_RECORD(GameSettings, COMPLETED_STAGES_EARN_GOLD, TOTAL_SHUFFLE_GIRD_ONE_LEVEL, GOLD_REWARD_COMPLETED_WORD,
            GOLD_REWARD_DAILY_CHALLENGE, GOLD_REWARD_FREE_COIN, rewardDailyGifts, dataDefaultFirstPlayGame,
            makeLevelPosition)
