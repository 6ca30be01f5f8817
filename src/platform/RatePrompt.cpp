/*
 * Decides when to ask for a rating and records the reply. Counters, days and answers go through
 * RatePromptSave, so the conditions are judged on stored values, and days are whole day numbers
 * from the engine clock. A stored Rated or Never fails the first check from then on, while Later
 * only moves the reminder day.
 */
#include "platform/RatePrompt.h"

#include <utility>

#include "engine/core/Clock.h"
#include "save/RatePromptSave.h"
#include "ui/PopupManager.h"

long long RatePrompt::Today() { return engine::Clock::Now().DayNumber(); }

void RatePrompt::Initialize() {
    RatePromptSave::RecordLaunch(Today());
}

bool RatePrompt::ConditionsMet() const {
    if (RatePromptSave::Answer() != static_cast<int>(Answer::None)) return false;
    if (RatePromptSave::Launches() < minLaunches) return false;
    if (RatePromptSave::Events() < minCustomEvents) return false;
    const long long today = Today();
    const long long firstDay = RatePromptSave::FirstDay(today);
    // With the default of 2, a first day numbered 100 passes from day 102 on.
    if (today - firstDay < minDaysOfPlay) return false;
    return today >= RatePromptSave::RemindDay();
}

bool RatePrompt::ShowIfConditionsMet(PopupClosed closed) {
    if (!ConditionsMet()) return false;
    ForceShow(std::move(closed));
    return true;
}

void RatePrompt::ForceShow(PopupClosed closed) {
    if (PopUpFrameWork::PopupManager* popups = PopUpFrameWork::PopupManager::Instance())
        popups->Show(popupId, Data{}, std::move(closed));
}

void RatePrompt::IncreaseCustomEvents() { RatePromptSave::CountEvent(); }

void RatePrompt::OnEventRate() {
    RatePromptSave::SetAnswer(static_cast<int>(Answer::Rated));
    if (storePage) storePage->Open();
    HideWithAction("rate");
}

void RatePrompt::OnEventLater() {
    // No answer is stored, so the prompt can return: Later on day 100 with the default 3 holds it
    // back until day 103.
    RatePromptSave::SetRemindDay(Today() + daysUntilReminder);
    HideWithAction("later");
}

void RatePrompt::OnEventNever() {
    RatePromptSave::SetAnswer(static_cast<int>(Answer::Never));
    HideWithAction("never");
}

bool RatePrompt::OnBackKey() {
    OnEventLater();
    return true;
}
