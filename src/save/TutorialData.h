#pragma once
#include <string>
#include <vector>

#include "engine/core/Json.h"

// What a save has been taught, under "Tutorial": whether the hand on the first level is done, the
// one-line tips already shown (by name), and the seconds played, counted until they no longer matter
// (the first minutes of a save are kept free of interstitials). Members missing from a save keep these.
struct TutorialData {
    bool handDone = false;
    std::vector<std::string> tipsSeen;
    double playSeconds = 0;
};

JSON_RECORD(TutorialData, handDone, tipsSeen, playSeconds)
