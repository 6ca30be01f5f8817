#pragma once
#include <string_view>
#include <vector>

#include "config/FirstStartProfile.h"
#include "config/Table.h"

namespace config {

// The game's tuning values and first-start profile, config/game.json. Defaults and ranges are in
// the table.
struct GameSettings {
    int COMPLETED_STAGES_EARN_GOLD;
    int TOTAL_SHUFFLE_GIRD_ONE_LEVEL;
    int GOLD_REWARD_COMPLETED_WORD;
    int GOLD_REWARD_DAILY_CHALLENGE;
    int GOLD_REWARD_FREE_COIN;
    std::vector<int> rewardDailyGifts;  // one amount a day of the week's run
    FirstStartProfile dataDefaultFirstPlayGame;
    bool makeLevelPosition;

    GameSettings() { Table().Reset(*this); }
    static constexpr std::string_view kPath = "config/game";
    static constexpr bool kMissingIsError = true;
    static const config::Table<GameSettings>& Table();
};

}  // namespace config
