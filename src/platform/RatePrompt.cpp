/*
 * Decides from counters kept in the preferences store whether to ask for a rating, and records the
 * player's reply there. Launches and counted events feed the check, which runs before the popup
 * manager is asked to show the dialog. Rate and Never store an answer that blocks every later
 * check, while Later only moves the reminder day.
 */
#include "platform/RatePrompt.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "ui/PopupManager.h"

long long RatePrompt::Today() { return engine::Clock::Now().DayNumber(); }

void RatePrompt::Initialize() {
    engine::Prefs::SetInt(kLaunchesKey, engine::Prefs::GetInt(kLaunchesKey) + 1);
    // Written only while the key is absent, so later launches still measure from the first day.
    if (!engine::Prefs::HasKey(kFirstDayKey)) engine::Prefs::SetInt(kFirstDayKey, static_cast<int>(Today()));
}

bool RatePrompt::ConditionsMet() const {
    if (engine::Prefs::GetInt(kAnswerKey) != static_cast<int>(Answer::None)) return false;
    if (engine::Prefs::GetInt(kLaunchesKey) < minLaunches) return false;
    if (engine::Prefs::GetInt(kEventsKey) < minCustomEvents) return false;
    const long long today = Today();
    // With no first day stored, today stands in and the days played come to 0.
    const long long firstDay = engine::Prefs::GetInt(kFirstDayKey, static_cast<int>(today));
    if (today - firstDay < minDaysOfPlay) return false;
    return today >= engine::Prefs::GetInt(kRemindDayKey, 0);
}

bool RatePrompt::ShowIfConditionsMet(PopupClosed closed) {
    if (!ConditionsMet()) return false;
    ForceShow(std::move(closed));
    return true;
}

void RatePrompt::ForceShow(PopupClosed closed) {
    if (PopUpFrameWork::PopupManager* popups = PopUpFrameWork::PopupManager::instance)
        popups->Show(popupId, Data{}, std::move(closed));
}

void RatePrompt::IncreaseCustomEvents() { engine::Prefs::SetInt(kEventsKey, engine::Prefs::GetInt(kEventsKey) + 1); }

void RatePrompt::OnEventRate() {
    engine::Prefs::SetInt(kAnswerKey, static_cast<int>(Answer::Rated));
    if (storePage) storePage->Open();
    HideWithAction("rate");
}

void RatePrompt::OnEventLater() {
    // The answer stays None: Later on day 100 with a 3-day wait stores 103, and the check can pass
    // again from day 103.
    engine::Prefs::SetInt(kRemindDayKey, static_cast<int>(Today() + daysUntilReminder));
    HideWithAction("later");
}

void RatePrompt::OnEventNever() {
    engine::Prefs::SetInt(kAnswerKey, static_cast<int>(Answer::Never));
    HideWithAction("never");
}
