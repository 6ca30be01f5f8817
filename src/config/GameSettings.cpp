/*
 * Declares the game's gold rewards, its shuffle limit and the first-start profile in one table.
 * The profile comes in through FirstStartProfile's own table, so its defaults are changed there
 * and not here.
 */
#include "config/GameSettings.h"

#include "config/Limits.h"

namespace config {

const config::Table<GameSettings>& GameSettings::Table() {
    using G = GameSettings;
    constexpr int kGold = Limits::kMaxGold;
    static const config::Table<G> table = [] {
        config::Table<G> t;
        // Rewards may be 0, but the shuffle total starts at 1. The gift list has seven amounts,
        // one for each day of the week's run.
        t.Number("COMPLETED_STAGES_EARN_GOLD", &G::COMPLETED_STAGES_EARN_GOLD, 10, 0, kGold)
            .Number("TOTAL_SHUFFLE_GIRD_ONE_LEVEL", &G::TOTAL_SHUFFLE_GIRD_ONE_LEVEL, 10, 1, 1000)
            .Number("GOLD_REWARD_COMPLETED_WORD", &G::GOLD_REWARD_COMPLETED_WORD, 60, 0, kGold)
            .Number("GOLD_REWARD_DAILY_CHALLENGE", &G::GOLD_REWARD_DAILY_CHALLENGE, 60, 0, kGold)
            .Number("GOLD_REWARD_FREE_COIN", &G::GOLD_REWARD_FREE_COIN, 30, 0, kGold)
            .Number("rewardDailyGifts", &G::rewardDailyGifts, std::vector<int>{20, 30, 40, 50, 60, 80, 100}, 0, kGold)
            .Record("dataDefaultFirstPlayGame", &G::dataDefaultFirstPlayGame, FirstStartProfile::Table())
            .Value("makeLevelPosition", &G::makeLevelPosition, false);
        return t;
    }();
    return table;
}

}  // namespace config
