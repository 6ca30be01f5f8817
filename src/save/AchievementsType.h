#pragma once
#include <string>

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

// The kind's name as written above ("PLAYED"), or its number when it is none of them.
std::string AchievementsTypeName(AchievementsType type);
