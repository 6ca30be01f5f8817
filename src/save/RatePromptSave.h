#pragma once
#include "save/SaveHandler.h"

// The rate prompt's counters and answer, each under its own "RatePrompt_" key.
class RatePromptSave : public SaveHandler {
public:
    static constexpr const char* kLaunchesKey = "RatePrompt_launches";
    static constexpr const char* kEventsKey = "RatePrompt_events";
    static constexpr const char* kFirstDayKey = "RatePrompt_firstDay";    // day number of the first launch
    static constexpr const char* kRemindDayKey = "RatePrompt_remindDay";  // not shown before this day
    static constexpr const char* kAnswerKey = "RatePrompt_answer";

    // Counts a launch; the first one also records its day.
    static void RecordLaunch(long long today);
    static void CountEvent();
    static int Launches();
    static int Events();
    static long long FirstDay(long long fallback);
    static long long RemindDay();
    static int Answer();
    static void SetAnswer(int answer);
    static void SetRemindDay(long long day);

    std::string_view Name() const override { return "rate prompt"; }
    int Version() const override { return 1; }
    bool Owns(std::string_view key) const override { return key.starts_with("RatePrompt_"); }
};
