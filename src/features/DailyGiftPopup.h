#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/Link.h"
#include "ui/Popup.h"

// The popup "gift", offered at start-up once a day: a closed gift that opens on a tap and reveals
// an amount of gold, taken as it is or doubled after a rewarded video.
class GameManager;

class DailyGiftPopup : public PopUpFrameWork::Popup {
public:
    ENGINE_COMPONENT(DailyGiftPopup)

    Link<GameManager> gameManager;
    using PopUpFrameWork::Popup::OnShowing;

    static constexpr float kCloseDelay = 0.3f;
    static constexpr float kGiftFade = 0.3f;
    static constexpr float kInforFade = 0.2f;
    static constexpr float kInforReady = 0.15f;  // after the amount starts fading in

    engine::Ref<engine::GameObject> giftContainer;
    engine::Ref<engine::GameObject> giftInfor;
    engine::Ref<engine::Button> btn_x2Reward;
    engine::Ref<engine::Button> btn_noTks;
    engine::Ref<engine::CanvasGroup> giftContainerGroup;
    engine::Ref<engine::CanvasGroup> giftInforGroup;
    engine::Ref<engine::Text> rewardText;
    int goldEarn = 0;

    // Puts the content in its first state: the closed gift, the amount panel clear and inert.
    void OnShowing(const Data& inData) override;
    void VisibleButtonDaily(bool visible);

    // Back: the closed gift has no close and stays until it is opened; the opened one is taken as
    // its claim button would.
    bool OnBackKey() override;

    // The buttons.
    void OnEventGiftClicked();
    void OnEarnReward();
    void OnEarnx2Reward();

protected:
    void OnHiding() override;

private:
    void RestyleWhenShown();
    // Flies gold already paid to the counter, once.
    void FlyPaid(int paid, engine::Vec3 from);
    bool opened_ = false;
    bool unflown_ = false;  // the opened gift's gold is paid but its coins have not flown
};
