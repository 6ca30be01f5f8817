#pragma once
#include <vector>

#include "config/GameSettings.h"
#include "save/DataInGame.h"

// The game controller's tuning values (config/game.json) as it carries them, as its own fields:
// the settings under their names, the first-start profile as a profile. The defaults and ranges are
// the settings table's; a bare controller has the defaults.
struct GameSettings {
    int COMPLETED_STAGES_EARN_GOLD;
    int TOTAL_SHUFFLE_GIRD_ONE_LEVEL;
    int GOLD_REWARD_COMPLETED_WORD;
    int GOLD_REWARD_DAILY_CHALLENGE;
    int GOLD_REWARD_FREE_COIN;
    std::vector<int> rewardDailyGifts;
    DataInGame dataDefaultFirstPlayGame;
    bool makeLevelPosition;

    GameSettings() : GameSettings(config::GameSettings()) {}
    explicit GameSettings(const config::GameSettings& s)
        : COMPLETED_STAGES_EARN_GOLD(s.COMPLETED_STAGES_EARN_GOLD),
          TOTAL_SHUFFLE_GIRD_ONE_LEVEL(s.TOTAL_SHUFFLE_GIRD_ONE_LEVEL),
          GOLD_REWARD_COMPLETED_WORD(s.GOLD_REWARD_COMPLETED_WORD),
          GOLD_REWARD_DAILY_CHALLENGE(s.GOLD_REWARD_DAILY_CHALLENGE),
          GOLD_REWARD_FREE_COIN(s.GOLD_REWARD_FREE_COIN),
          rewardDailyGifts(s.rewardDailyGifts),
          dataDefaultFirstPlayGame(Profile(s.dataDefaultFirstPlayGame)),
          makeLevelPosition(s.makeLevelPosition) {}

    static DataInGame Profile(const config::FirstStartProfile& p) {
        DataInGame d;
        d.gold = p.gold;
        d.lastLevel = p.lastLevel;
        d.currentTheme = p.currentTheme;
        d.boosterShuffle = p.boosterShuffle;
        d.boosterWordHintTile = p.boosterWordHintTile;
        d.boosterShowFullWord = p.boosterShowFullWord;
        d.levelDaily = p.levelDaily;
        d.muteSound = p.muteSound;
        d.muteMusic = p.muteMusic;
        d.dayGift = p.dayGift;
        d.monthGift = p.monthGift;
        d.yearGift = p.yearGift;
        d.dayChallenge = p.dayChallenge;
        d.monthChallenge = p.monthChallenge;
        d.yearChallenge = p.yearChallenge;
        d.totalDay = p.totalDay;
        d.newLevelDailyChallenge = p.newLevelDailyChallenge;
        d.ProgressEarnReward = p.ProgressEarnReward;
        d.wordHintTileShowPosition = p.wordHintTileShowPosition;
        return d;
    }
};
