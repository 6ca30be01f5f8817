/*
 * Keeps the title screen's play label and achievements badge in step with the player's progress.
 * Both are worked out anew each time the screen is shown, and the badge also once at Start. The
 * play button itself leaves the choice of level to the game controller.
 */
#include "features/MenuScreenObj.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "features/AchievementScreenObj.h"
#include "features/SettingPopup.h"
#include "game/GameManager.h"
#include "ui/Timer.h"
#include "text/Texts.h"

namespace {
GameManager* Game(engine::Scene& scene) { return scene.FindObjectOfType<GameManager>(); }
}  // namespace

void MenuScreenObj::Start() { ShowAchievementNotifi(); }

void MenuScreenObj::Show(bool back, bool immediate) {
    // Whether the settings popup exists is asked when the timer fires, not when it is scheduled.
    Timer::Schedule(this, 0.02f, [] {
        if (SettingPopup::Exists()) SettingPopup::Instance()->Reload();
    });
    GameManager* game = Game(scene());
    if (game) game->ShowHeaderInfor({""});
    if (playLevelText) playLevelText->text = NextLevelLabel();
    ShowAchievementNotifi();
    Transition(showTransition, back, immediate, true);
}

void MenuScreenObj::Hide(bool back, bool immediate) { Transition(hideTransition, back, immediate, false); }

void MenuScreenObj::ShowAchievementNotifi() {
    AchievementScreenObj* screen = achievements.Peek();
    const int n = screen ? screen->numberAchievementComplete() : 0;
    if (engine::GameObject* badge = notifAchievementObj.get()) badge->SetActive(n > 0);
    // At zero the old number stays in the text, since just the badge object is switched off.
    if (n > 0 && inforAchievement) inforAchievement->text = std::to_string(n);
}

void MenuScreenObj::OnEventPlay() {
    if (GameManager* game = Game(scene())) game->PlayGameLastLevel();
}

// After the last level the play button plays it again (GameManager::PlayGameLastLevel).
std::string MenuScreenObj::NextLevelLabel() const {
    GameManager* game = Game(scene());
    if (!game) return {};
    const int count = static_cast<int>(game->GetAllLevel().size());
    // With 50 levels, a lastLevel of 51 is shown as 50. An empty catalogue gives 1 without calling
    // clamp, whose upper bound would then be below its lower one.
    const int next = count > 0 ? std::clamp(game->GetDataInGame().lastLevel, 1, count) : 1;
    return Texts::Format("level.number", {{"n", std::to_string(next)}});
}
