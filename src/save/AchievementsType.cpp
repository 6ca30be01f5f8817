/*
 * Turns an achievement type into its enumerator's name, or into its number when no case matches.
 */
#include "save/AchievementsType.h"

std::string AchievementsTypeName(AchievementsType type) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // one added without a name.
    switch (type) {
        case AchievementsType::USE_HINT_ONE_LETTER: return "USE_HINT_ONE_LETTER";
        case AchievementsType::USE_HINT_FULL_LETTER: return "USE_HINT_FULL_LETTER";
        case AchievementsType::USE_SHUFFLE: return "USE_SHUFFLE";
        case AchievementsType::BUY_HINT_ONE_LETTER: return "BUY_HINT_ONE_LETTER";
        case AchievementsType::BUY_HINT_FULL_LETTER: return "BUY_HINT_FULL_LETTER";
        case AchievementsType::BUY_SHUFFLE: return "BUY_SHUFFLE";
        case AchievementsType::EARN_COIN: return "EARN_COIN";
        case AchievementsType::WIN_GAME: return "WIN_GAME";
        case AchievementsType::WIN_DAILY_GAME: return "WIN_DAILY_GAME";
        case AchievementsType::PLAYED: return "PLAYED";
    }
    // A value outside the cases still gives usable text: one cast from 99 comes out as "99".
    return std::to_string(static_cast<int>(type));
}
