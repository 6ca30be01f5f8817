/*
 * Keeps the rate prompt's counters, days and answer as separate integers in the store. Both
 * counters go through Count and NextCount, which bound what is read before adding to it; the days
 * and the answer are returned as stored. When to prompt is left to the caller.
 */
#include "save/RatePromptSave.h"

#include <algorithm>

namespace {
// Counts read from the store stay in range whatever it holds, so adding one never overflows.
constexpr int kMaxCount = 1'000'000'000;
// A stored -3 reads as 0 and 2000000000 reads as 1000000000.
int Count(const char* key) { return std::clamp(engine::Prefs::GetInt(key), 0, kMaxCount); }
// At the limit the sum is 1000000001, which still fits an int, and is cut back, so the counter
// stays put.
int NextCount(const char* key) { return std::min(Count(key) + 1, kMaxCount); }
}  // namespace

void RatePromptSave::RecordLaunch(long long today) {
    // Groups the count and the first day, so that a first launch is not stored without its day;
    // the writes take effect with Commit.
    engine::KeyValueStore::Transaction launch(engine::Prefs::Store());
    engine::Prefs::SetInt(kLaunchesKey, NextCount(kLaunchesKey));
    // Tests for the key rather than for a zero value, so later launches leave the first day alone
    // whatever number it holds.
    if (!engine::Prefs::HasKey(kFirstDayKey)) engine::Prefs::SetInt(kFirstDayKey, static_cast<int>(today));
    launch.Commit();
}

void RatePromptSave::CountEvent() { engine::Prefs::SetInt(kEventsKey, NextCount(kEventsKey)); }
int RatePromptSave::Launches() { return Count(kLaunchesKey); }
int RatePromptSave::Events() { return Count(kEventsKey); }
// Days are stored as int, so `fallback` has to fit one; it is returned when no launch has been
// recorded.
long long RatePromptSave::FirstDay(long long fallback) {
    return engine::Prefs::GetInt(kFirstDayKey, static_cast<int>(fallback));
}
long long RatePromptSave::RemindDay() { return engine::Prefs::GetInt(kRemindDayKey, 0); }
int RatePromptSave::Answer() { return engine::Prefs::GetInt(kAnswerKey); }
void RatePromptSave::SetAnswer(int answer) { engine::Prefs::SetInt(kAnswerKey, answer); }
void RatePromptSave::SetRemindDay(long long day) { engine::Prefs::SetInt(kRemindDayKey, static_cast<int>(day)); }
