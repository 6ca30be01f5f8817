#pragma once
#include <string>

#include "engine/core/Object.h"
#include "platform/UrlOpener.h"
#include "ui/Popup.h"

// The desktop's rate-the-game dialog (Rate / Later / Never) with display conditions of its own:
// enough launches, enough counted events, some days of play, no answer yet, and no reminder
// pending. Everything it remembers lives under its own keys in the store.
class RatePrompt : public PopUpFrameWork::Popup {
public:
    ENGINE_COMPONENT(RatePrompt)
    using PopUpFrameWork::Popup::OnShowing;


    enum class Answer { None = 0, Rated = 1, Never = 2 };

    std::string popupId = "rate";
    int minLaunches = 3;
    int minCustomEvents = 3;
    int minDaysOfPlay = 2;
    int daysUntilReminder = 3;
    engine::Ref<UrlOpener> storePage;

    // Once per run: counts the launch and remembers the first day.
    void Initialize() override;
    bool ConditionsMet() const;
    // Through the popup manager, so it is listed as open; `closed` runs when the dialog closes.
    bool ShowIfConditionsMet(PopupClosed closed);
    void ForceShow(PopupClosed closed);
    void IncreaseCustomEvents();

    // The dialog's buttons.
    void OnEventRate();
    void OnEventLater();
    void OnEventNever();
    // Back answers "Later".
    bool OnBackKey() override;

private:
    static long long Today();
};
