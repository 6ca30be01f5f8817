#pragma once
#include "engine/scene/GameObject.h"

class DailyChallenge;
class DailyGiftPopup;
class MenuScreenObj;
class WinPopup;

namespace PopUpFrameWork {
class PopupManager;
}  // namespace PopUpFrameWork

// The win popup "win" and the daily gift "gift" under `canvas`, inactive until shown, listed with the
// popup manager.
struct DailyPopups {
    WinPopup* win = nullptr;
    DailyGiftPopup* gift = nullptr;
};
DailyPopups BuildDailyPopups(engine::GameObject& canvas, PopUpFrameWork::PopupManager& popups);

// The daily-challenge button in the menu's slot for it, with its state label below.
DailyChallenge* BuildDailyChallengeButton(MenuScreenObj& menu);
