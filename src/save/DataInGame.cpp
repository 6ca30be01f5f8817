/*
 * Turns stored profile text into numbers the game can use, in two steps: Decode fills a profile
 * over the first-start values, then ClampToRange pulls its numbers into range. Decode checks no
 * ranges, so a caller that plays on the result runs ClampToRange after it. Neither logs; both hand
 * their findings back as text.
 */
#include "save/DataInGame.h"

#include <algorithm>

bool DataInGame::Decode(std::string_view text, const DataInGame& firstStart, DataInGame& out, std::string* error) {
    // Decoding works on a copy, so a text that fails halfway leaves `out` as it was.
    DataInGame decoded = firstStart;
    if (!engine::FromJsonText(text, decoded, error)) return false;
    out = decoded;
    return true;
}

std::vector<std::string> DataInGame::ClampToRange(int levelCount) {
    std::vector<std::string> changes;
    // Records a line just for a value it changes: gold -5 becomes 0 and gives "gold -5 is outside
    // 0 … 1000000000; set to 0".
    auto clamp = [&](const char* name, int& value, int lo, int hi) {
        const int fixed = std::clamp(value, lo, hi);
        if (fixed == value) return;
        changes.push_back(std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
                          " … " + std::to_string(hi) + "; set to " + std::to_string(fixed));
        value = fixed;
    };
    // Without this test a levelCount of 0 would give levelDaily the range 0 … -1, and std::clamp
    // is undefined when the upper bound is below the lower.
    const bool levelsKnown = levelCount > 0;
    // With 20 levels lastLevel may be 1 … 21, where 21 means one past the last, while levelDaily
    // counts from zero and stops at 19.
    clamp("lastLevel", lastLevel, 1, levelsKnown ? levelCount + 1 : kMaxCount);
    clamp("levelDaily", levelDaily, 0, levelsKnown ? levelCount - 1 : kMaxCount);
    clamp("gold", gold, 0, kMaxCount);
    clamp("boosterShuffle", boosterShuffle, 0, kMaxCount);
    clamp("boosterWordHintTile", boosterWordHintTile, 0, kMaxCount);
    clamp("boosterShowFullWord", boosterShowFullWord, 0, kMaxCount);
    clamp("ProgressEarnReward", ProgressEarnReward, 0, kMaxCount);
    clamp("wordHintTileShowPosition", wordHintTileShowPosition, 0, kMaxCount);
    clamp("currentTheme", currentTheme, 0, kMaxCount);
    clamp("totalDay", totalDay, 0, kMaxCount);
    // A date outside these is no calendar date and reads as none: the gift or challenge is due.
    for (int* day : {&dayGift, &dayChallenge}) clamp(day == &dayGift ? "dayGift" : "dayChallenge", *day, 0, 31);
    for (int* month : {&monthGift, &monthChallenge})
        clamp(month == &monthGift ? "monthGift" : "monthChallenge", *month, 0, 12);
    for (int* year : {&yearGift, &yearChallenge}) clamp(year == &yearGift ? "yearGift" : "yearChallenge", *year, 0, 9999);
    clamp("bonusJar", bonusJar, 0, kMaxCount);
    return changes;
}
