#pragma once
#include "engine/core/Json.h"

// The player profile, stored as one JSON object under "Data". Members missing from an older save keep
// these initial values.
struct DataInGame {
    int gold = 0;
    int lastLevel = 0;
    int currentTheme = 0;
    int boosterShuffle = 0;
    int boosterWordHintTile = 0;
    int boosterShowFullWord = 0;
    int levelDaily = 0;
    bool muteSound = false;
    bool muteMusic = false;
    int dayGift = 0;
    int monthGift = 0;
    int yearGift = 0;
    int dayChallenge = 0;
    int monthChallenge = 0;
    int yearChallenge = 0;
    int totalDay = 0;
    bool newLevelDailyChallenge = false;
    int ProgressEarnReward = 0;
    int wordHintTileShowPosition = 0;
};

JSON_RECORD(DataInGame, gold, lastLevel, currentTheme, boosterShuffle, boosterWordHintTile, boosterShowFullWord,
            levelDaily, muteSound, muteMusic, dayGift, monthGift, yearGift, dayChallenge, monthChallenge,
            yearChallenge, totalDay, newLevelDailyChallenge, ProgressEarnReward, wordHintTileShowPosition)
