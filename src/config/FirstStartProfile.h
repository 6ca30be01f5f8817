#pragma once
#include "config/Table.h"

namespace config {

// The profile a first start begins with (game.json, "dataDefaultFirstPlayGame"): the stored
// profile's members under the same names. Defaults and ranges are in the table.
struct FirstStartProfile {
    int gold, lastLevel, currentTheme;
    int boosterShuffle, boosterWordHintTile, boosterShowFullWord;
    int levelDaily;
    bool muteSound, muteMusic;
    int dayGift, monthGift, yearGift;
    int dayChallenge, monthChallenge, yearChallenge;
    int totalDay;
    bool newLevelDailyChallenge;
    int ProgressEarnReward, wordHintTileShowPosition;

    FirstStartProfile() { Table().Reset(*this); }
    static const config::Table<FirstStartProfile>& Table();
};

}  // namespace config
