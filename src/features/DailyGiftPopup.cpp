#include "features/DailyGiftPopup.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "features/RewardFlight.h"
#include "features/RewardedVideo.h"
#include "features/AccessibilitySettings.h"
#include "game/GameManager.h"
#include "ui/Timer.h"
#include "ui/UIAnimation.h"

namespace {

void SetGroup(engine::CanvasGroup* group, float alpha, bool live) {
    if (!group) return;
    group->alpha = alpha;
    group->interactable = live;
    group->blocksRaycasts = live;
}

engine::Vec3 PositionOf(const engine::Ref<engine::Button>& button, const engine::RectTransform& fallback) {
    return button ? button->rectTransform().position() : fallback.position();
}

}  // namespace

void DailyGiftPopup::OnShowing(const Data& inData) {
    // The same object serves every showing; each begins with the gift closed.
    opened_ = false;
    goldEarn = 0;
    for (engine::GameObject* part : {giftContainer.get(), giftInfor.get()})
        if (UIAnimation* fade = part ? UIAnimation::GetAnimation(part, UIAnimation::Type::Alpha) : nullptr) fade->Stop();
    SetGroup(giftContainerGroup.get(), 1, true);
    SetGroup(giftInforGroup.get(), 0, false);
    VisibleButtonDaily(true);
    RestyleWhenShown();
    Popup::OnShowing(inData);
}

void DailyGiftPopup::VisibleButtonDaily(bool visible) {
    if (btn_x2Reward) btn_x2Reward->interactable = visible;
    if (btn_noTks) btn_noTks->interactable = visible;
}

void DailyGiftPopup::OnEventGiftClicked() {
    if (opened_) return;
    GameManager* game = gameManager.get();
    if (!game) return;
    opened_ = true;

    if (engine::CanvasGroup* group = giftContainerGroup.get()) {
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    // Taken for the day at the tap, and its gold paid with it: on its way to the counter until claimed.
    goldEarn = game->ClaimReward([](GameSession& session) { return session.OpenDailyGift(engine::Clock::Now()); });
    unflown_ = goldEarn > 0;
    if (game->rewardDailyGifts.empty())
        engine::Log::Error("[DailyGiftPopup] There are no daily gift amounts (rewardDailyGifts is empty); the gift "
                           "pays nothing.");
    if (rewardText) rewardText->text = std::to_string(goldEarn);

    if (giftContainer)
        if (UIAnimation* fade = UIAnimation::Alpha(giftContainer.get(), 0, kGiftFade)) fade->Play();
    Timer::Schedule(this, kGiftFade, [this] {
        if (giftInfor)
            if (UIAnimation* fade = UIAnimation::Alpha(giftInfor.get(), 1, kInforFade)) fade->Play();
        Timer::Schedule(this, kInforReady, [this] {
            if (engine::CanvasGroup* group = giftInforGroup.get()) {
                group->blocksRaycasts = true;
                group->interactable = true;
            }
        });
    });
}

bool DailyGiftPopup::OnBackKey() {
    if (opened_ && btn_noTks && btn_noTks->interactable) OnEarnReward();
    return true;
}

void DailyGiftPopup::OnEarnReward() {
    VisibleButtonDaily(false);
    GameManager* game = gameManager.get();
    const int paid = game ? game->ClaimReward([](GameSession& session) { return session.ClaimDailyGift(false); }) : 0;
    FlyPaid(paid, PositionOf(btn_noTks, rectTransform()));
    Timer::Schedule(this, kCloseDelay, [this] { Hide(false); });
}

void DailyGiftPopup::FlyPaid(int paid, engine::Vec3 from) {
    unflown_ = false;
    if (paid > 0) RewardFlight::Show(gameManager.get(), paid, from);
}

void DailyGiftPopup::OnHiding() {
    // Closed without a claim: the gold was paid at the opening, so its coins still fly.
    if (unflown_) FlyPaid(goldEarn, rectTransform().position());
    Popup::OnHiding();
}

void DailyGiftPopup::OnEarnx2Reward() {
    const int reward = 2 * goldEarn;
    if (reward <= 0) {
        OnEarnReward();  // nothing to double
        return;
    }
    const engine::Vec3 from = PositionOf(btn_x2Reward, rectTransform());
    // With no video the choice stays open. The first half was paid at the opening; the second comes
    // when the video ends, and a video closed early leaves the first.
    if (!RewardedVideo::Show(scene(), [game = engine::Ref<GameManager>(gameManager.get()), from] {
        GameManager* gm = game.get();
        const int paid = gm ? gm->ClaimReward([](GameSession& session) { return session.ClaimDoubledGift(); }) : 0;
        if (paid > 0) RewardFlight::Show(gm, paid, from);
    })) return;
    GameManager* game = gameManager.get();
    FlyPaid(game ? game->ClaimReward([](GameSession& session) { return session.ClaimDailyGift(true); }) : 0, from);
    VisibleButtonDaily(false);
    Timer::Schedule(this, kCloseDelay, [this] { Hide(false); });
}

// The look is put on a label by what is drawn under it, which the zoom from nothing hides at first (a
// popup opened before the first frame is styled while it is a point): at full size it is put on again.
void DailyGiftPopup::RestyleWhenShown() {
    Timer::Schedule(this, animDuration + 0.02f, [this] {
        if (AccessibilitySettings::Exists()) AccessibilitySettings::Instance()->ApplyTo(gameObject());
    });
}
