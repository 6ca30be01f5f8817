/*
 * Declares what a new player starts with and the range of each value. The struct names no file of
 * its own: GameSettings embeds this table as a record, so the values are read as part of the game
 * settings.
 */
#include "config/FirstStartProfile.h"

#include "config/Limits.h"

namespace config {

const config::Table<FirstStartProfile>& FirstStartProfile::Table() {
    using P = FirstStartProfile;
    // One billion leaves room in a 32-bit int, which ends at 2147483647, for adding a reward of up
    // to kMaxGold.
    constexpr int kMax = Limits::kMaxCount;
    static const config::Table<P> table = [] {
        config::Table<P> t;
        // Levels start at 1, while the day, month and year members start at 0, which is no
        // calendar date, so their ranges have to include it.
        t.Number("gold", &P::gold, 200, 0, kMax)
            .Number("lastLevel", &P::lastLevel, 1, 1, kMax)  // without an authored profile there is a level to play
            .Number("currentTheme", &P::currentTheme, 0, 0, kMax)
            .Number("boosterShuffle", &P::boosterShuffle, 3, 0, kMax)
            .Number("boosterWordHintTile", &P::boosterWordHintTile, 3, 0, kMax)
            .Number("boosterShowFullWord", &P::boosterShowFullWord, 3, 0, kMax)
            .Number("levelDaily", &P::levelDaily, 0, 0, kMax)
            .Value("muteSound", &P::muteSound, false)
            .Value("muteMusic", &P::muteMusic, false)
            .Number("dayGift", &P::dayGift, 0, 0, 31)
            .Number("monthGift", &P::monthGift, 0, 0, 12)
            .Number("yearGift", &P::yearGift, 0, 0, 9999)
            .Number("dayChallenge", &P::dayChallenge, 0, 0, 31)
            .Number("monthChallenge", &P::monthChallenge, 0, 0, 12)
            .Number("yearChallenge", &P::yearChallenge, 0, 0, 9999)
            .Number("totalDay", &P::totalDay, 0, 0, kMax)
            .Value("newLevelDailyChallenge", &P::newLevelDailyChallenge, false)
            .Number("ProgressEarnReward", &P::ProgressEarnReward, 0, 0, kMax)
            .Number("wordHintTileShowPosition", &P::wordHintTileShowPosition, 0, 0, kMax);
        return t;
    }();
    return table;
}

}  // namespace config
