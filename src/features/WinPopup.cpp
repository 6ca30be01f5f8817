#include "features/WinPopup.h"

#include <algorithm>
#include <string>

#include "economy/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "features/RewardFlight.h"
#include "features/RewardedVideo.h"
#include "features/AccessibilitySettings.h"
#include "features/Tutorial.h"
#include "game/GameManager.h"
#include "platform/AdsScript.h"
#include "ui/ScreenObjManager.h"
#include "ui/Timer.h"
#include "text/Texts.h"

namespace {

// The bar's share for `count` levels of `target`; the reciprocal first, as the bar has always done.
float FillFor(int count, int target) { return target > 0 ? static_cast<float>(count) * (1.0f / static_cast<float>(target)) : 1.0f; }

engine::Vec3 PositionOf(const engine::Ref<engine::RectTransform>& point, const engine::RectTransform& fallback) {
    return point ? point->position() : fallback.position();
}

}  // namespace

void WinPopup::OnShowing(const Data& inData) {
    GameManager* game = gameManager.get();
    if (!game) {
        Popup::OnShowing(inData);
        return;
    }
    GameSession& session = game->Session();
    DataInGame& d = session.Profile();
    LevelData* level = session.CurrentLevel();
    const bool daily = session.DailyChallengeMode();
    const int target = game->COMPLETED_STAGES_EARN_GOLD;

    if (dailyRewardText)
        dailyRewardText->text = Texts::Format("win.claimGold", {{"gold", std::to_string(game->GOLD_REWARD_DAILY_CHALLENGE)}});
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SoundPlayOneShot("complete_level");
    VisibleButtonDaily(true);
    if (btn_next) btn_next->interactable = true;
    if (rewardPoint) rewardPoint->gameObject().SetActive(true);
    // Recorded when the level was won; a popup opened without a win records it now. The bar starts
    // from the count before it.
    const GameSession::Win won = session.WinLevel();
    const bool newlyCompleted = won.newlyCompleted;
    if (progressSlider) progressSlider->fillAmount = FillFor(won.progressBefore, target);
    if (progressText) progressText->text = std::to_string(d.ProgressEarnReward) + "/" + std::to_string(target);
    CurrentFillAmount = FillFor(d.ProgressEarnReward, target);
    if (barRoutine_) StopRoutine(barRoutine_);
    barRoutine_ = {};
    barDone_ = daily;
    if (!daily) barRoutine_ = StartRoutine(AnimationProgressSlider());

    if (progressSliderObj) progressSliderObj->SetActive(newlyCompleted);
    if (dailyWinObj) dailyWinObj->SetActive(daily);
    if (normalWinObj) normalWinObj->SetActive(!daily);
    if (titleText) titleText->text = Texts::Get(daily ? "win.dailyTitle" : "win.title");
    if (levelNameText) {
        const std::string name = level ? level->levelName : std::string();
        levelNameText->text = daily || !level ? name : Texts::Format("win.levelName", {{"n", level->textAsset.name}, {"name", name}});
    }

    if (engine::ParticleBurst* burst = effWin.get()) {
        burst->gameObject().SetActive(true);
        burst->Play();
    }
    RestyleWhenShown();
    Popup::OnShowing(inData);
}

void WinPopup::VisibleButtonDaily(bool visible) {
    if (btn_x2Reward) btn_x2Reward->interactable = visible;
    if (btn_noTks) btn_noTks->interactable = visible;
}

engine::Routine WinPopup::AnimationProgressSlider() {
    co_await engine::Wait(0.1);
    constexpr float kDuration = 1.0f;
    constexpr float kStep = 0.005f;
    float elapsed = 0;
    do {
        elapsed += engine::Time::deltaTime();
        if (engine::Image* bar = progressSlider.get()) {
            const float delta = std::clamp(CurrentFillAmount - bar->fillAmount, -kStep, kStep);
            bar->fillAmount += delta;
        }
        co_await engine::EndOfFrame();
    } while (elapsed <= kDuration);

    PayBonusIfDue();
}

// Also on an opening that did not move the counter: a run that ended between the counter reaching
// the target and this point pays the bonus now.
void WinPopup::PayBonusIfDue() {
    GameManager* game = gameManager.get();
    if (const int bonus = game ? game->ClaimReward([](GameSession& session) { return session.ClaimWinBonus(); }) : 0;
        bonus > 0) {
        const engine::Vec3 from = PositionOf(rewardPoint, rectTransform());
        if (rewardPoint) rewardPoint->gameObject().SetActive(false);
        RewardFlight::Show(game, bonus, from);
    }
    // The bar and the text keep the full state until the popup closes.
    if (progressSlider) progressSlider->fillAmount = CurrentFillAmount;
    barDone_ = true;
}

bool WinPopup::OnBackKey() {
    GameManager* game = gameManager.get();
    if (game && game->IsDailyChallengeMode()) {
        if (btn_noTks && btn_noTks->interactable) OnEarnReward();
        return true;
    }
    if (btn_next && !btn_next->interactable) return true;  // Next is already on its way
    if (btn_next) btn_next->interactable = false;
    StopEffect();
    // Leaving early never costs the bonus the bar was about to pay.
    if (!barDone_) {
        if (barRoutine_) StopRoutine(barRoutine_);
        barRoutine_ = {};
        PayBonusIfDue();
    }
    if (auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance()) screens->Show("menu");
    Hide(true);
    return true;
}

double WinPopup::SaveAgeSeconds() {
    if (!tutorial) tutorial = scene().FindObjectOfType<Tutorial>();
    const Tutorial* t = tutorial.get();
    return t ? t->PlaySeconds() : 1e9;
}

int WinPopup::SaveDataDaily(bool doubled) {
    GameManager* game = gameManager.get();
    if (!game) return 0;
    return game->ClaimReward([doubled](GameSession& session) {
        return session.ClaimDailyChallenge(engine::Clock::Now(), doubled);
    });
}

void WinPopup::OnEventNextLevel() {
    if (btn_next) btn_next->interactable = false;  // once: the popup takes a moment to fade away
    StopEffect();
    GameManager* game = gameManager.get();
    // How far the player has come, not which level this was: a replay of level 2 is no new player's.
    const LevelData* won = game ? game->Session().CurrentLevel() : nullptr;
    const int wonLevel = std::max(won ? won->ID : 0, game ? game->GetDataInGame().lastLevel - 1 : 0);
    if (game) game->PlayGameLastLevel();
    // The win and its bonus have been seen: only now may an interstitial come, when its turn has.
    if (AdsScript::Exists()) AdsScript::Instance()->ShowInterstitialAfterWin(wonLevel, SaveAgeSeconds());
    if (!rate) rate = scene().FindObjectOfType<Rate>();
    if (Rate* r = rate.get()) {
        r->IncreaseCustomEvents();
        r->AskWhenFree();
    }
}

void WinPopup::OnEarnReward() {
    GameManager* game = gameManager.get();
    if (!game) return;
    VisibleButtonDaily(false);
    StopEffect();
    const int paid = SaveDataDaily(false);
    RewardFlight::Show(game, paid, PositionOf(noTksPoint, rectTransform()));
    CloseToMenu();
}

void WinPopup::OnEarnx2Reward() {
    GameManager* game = gameManager.get();
    if (!game) return;
    const engine::Vec3 from = PositionOf(x2RewardPoint, rectTransform());
    // With no video there is nothing to double: the popup stays, and the single reward with it.
    if (!RewardedVideo::Show(scene(), [game = engine::Ref<GameManager>(game), from] {
        GameManager* gm = game.get();
        const int paid = gm ? gm->ClaimReward([](GameSession& session) { return session.ClaimDoubledDailyReward(); }) : 0;
        RewardFlight::Show(gm, paid, from);
    })) return;
    StopEffect();
    VisibleButtonDaily(false);
    CloseToMenu();
    // The base reward is paid with the day now; the video's end adds the second half.
    RewardFlight::Show(game, SaveDataDaily(true), from);
}

void WinPopup::StopEffect() {
    if (engine::ParticleBurst* burst = effWin.get()) burst->gameObject().SetActive(false);
}

void WinPopup::CloseToMenu() {
    Timer::Schedule(this, kDailyCloseDelay, [this] {
        if (auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance()) screens->Show("menu");
        Hide(false);
    });
}

// The look is put on a label by what is drawn under it, which the zoom from nothing hides at first (a
// popup opened before the first frame is styled while it is a point): at full size it is put on again.
void WinPopup::RestyleWhenShown() {
    Timer::Schedule(this, animDuration + 0.02f, [this] {
        if (AccessibilitySettings::Exists()) AccessibilitySettings::Instance()->ApplyTo(gameObject());
    });
}
