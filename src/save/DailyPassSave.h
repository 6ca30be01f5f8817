#pragma once
#include "save/SaveHandler.h"

// "DailyChallengePaidDay": the day (a day number of the local calendar) on which the daily challenge
// was paid for with a video, so that it stays open, without another video, for the rest of that day.
class DailyPassSave : public SaveHandler {
public:
    static constexpr const char* kKey = "DailyChallengePaidDay";

    // 0 when it was never paid for.
    static int PaidDay();
    static void SetPaidDay(int day);

    std::string_view Name() const override { return "daily challenge pass"; }
    int Version() const override { return 1; }
    bool Owns(std::string_view key) const override { return key == kKey; }
};
