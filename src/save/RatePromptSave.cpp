#include "save/RatePromptSave.h"

void RatePromptSave::RecordLaunch(long long today) {
    engine::KeyValueStore::Transaction launch(engine::Prefs::Store());
    engine::Prefs::SetInt(kLaunchesKey, engine::Prefs::GetInt(kLaunchesKey) + 1);
    if (!engine::Prefs::HasKey(kFirstDayKey)) engine::Prefs::SetInt(kFirstDayKey, static_cast<int>(today));
    launch.Commit();
}

void RatePromptSave::CountEvent() { engine::Prefs::SetInt(kEventsKey, engine::Prefs::GetInt(kEventsKey) + 1); }
int RatePromptSave::Launches() { return engine::Prefs::GetInt(kLaunchesKey); }
int RatePromptSave::Events() { return engine::Prefs::GetInt(kEventsKey); }
long long RatePromptSave::FirstDay(long long fallback) {
    return engine::Prefs::GetInt(kFirstDayKey, static_cast<int>(fallback));
}
long long RatePromptSave::RemindDay() { return engine::Prefs::GetInt(kRemindDayKey, 0); }
int RatePromptSave::Answer() { return engine::Prefs::GetInt(kAnswerKey); }
void RatePromptSave::SetAnswer(int answer) { engine::Prefs::SetInt(kAnswerKey, answer); }
void RatePromptSave::SetRemindDay(long long day) { engine::Prefs::SetInt(kRemindDayKey, static_cast<int>(day)); }
