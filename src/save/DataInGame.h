#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

// The player profile, stored as one JSON object under "Data".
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
    int bonusJar = 0;  // bonus words in the jar since it last paid

    // Reads a stored profile over `firstStart`, so members an older version did not write take their
    // first-start values. False, with the reason, when the text cannot be read.
    static bool Decode(std::string_view text, const DataInGame& firstStart, DataInGame& out, std::string* error);
    // Brings back into range the values no play can produce (a level outside 1 … levelCount + 1, a
    // negative or absurd count); returns one line per value changed. levelCount 0: levels unknown.
    std::vector<std::string> ClampToRange(int levelCount);

    // Gold and boosters stay below this, so adding any reward to them cannot overflow.
    static constexpr int kMaxCount = 1'000'000'000;
};

JSON_RECORD(DataInGame, gold, lastLevel, currentTheme, boosterShuffle, boosterWordHintTile, boosterShowFullWord,
            levelDaily, muteSound, muteMusic, dayGift, monthGift, yearGift, dayChallenge, monthChallenge,
            yearChallenge, totalDay, newLevelDailyChallenge, ProgressEarnReward, wordHintTileShowPosition, bonusJar)
