#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/Rate.h"
#include "ui/Link.h"
#include "ui/Popup.h"

// The popup "win" after a level's last layer is cleared. In normal play it records the progress,
// fills the bar toward the level bonus (and pays it) and offers the next level; after a daily
// challenge it pays the day's reward, single or doubled after a video, and goes back to the menu.
class GameManager;
class Tutorial;

class WinPopup : public PopUpFrameWork::Popup {
public:
    ENGINE_COMPONENT(WinPopup)

    Link<GameManager> gameManager;
    using PopUpFrameWork::Popup::OnShowing;

    static constexpr float kDailyCloseDelay = 0.5f;

    engine::Ref<engine::GameObject> dailyWinObj;
    engine::Ref<engine::GameObject> normalWinObj;
    engine::Ref<engine::GameObject> progressSliderObj;
    engine::Ref<engine::ParticleBurst> effWin;
    engine::Ref<engine::Text> dailyRewardText;
    engine::Ref<engine::Image> progressSlider;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::RectTransform> rewardPoint;
    engine::Ref<engine::RectTransform> x2RewardPoint;
    engine::Ref<engine::RectTransform> noTksPoint;
    engine::Ref<engine::Button> btn_x2Reward;
    engine::Ref<engine::Button> btn_noTks;
    engine::Ref<engine::Button> btn_next;
    engine::Ref<engine::Text> titleText;     // "Level Complete!" or "Challenge Won!"
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<Rate> rate;  // found in the scene at the first press when not set
    engine::Ref<Tutorial> tutorial;  // likewise; it counts the save's play time
    float CurrentFillAmount = 0;

    void OnShowing(const Data& inData) override;
    void VisibleButtonDaily(bool visible);
    engine::Routine AnimationProgressSlider();
    // Records the day's challenge as played and credits its reward (for `doubled`, left due until the
    // video's reward comes). The gold credited.
    int SaveDataDaily(bool doubled);

    // Whether this opening's bar has reached its end (and paid the bonus if it was due).
    bool ProgressAnimationDone() const { return barDone_; }

    // Back: after a level, to the menu with the bonus paid if it was due; after a daily challenge, as
    // its claim button.
    bool OnBackKey() override;

    // The buttons.
    void OnEventNextLevel();
    void OnEarnx2Reward();
    void OnEarnReward();

private:
    void PayBonusIfDue();
    // Seconds played on this save, as the tutorial counts them; very long when nothing counts them.
    double SaveAgeSeconds();
    void RestyleWhenShown();
    void StopEffect();
    void CloseToMenu();
    engine::RoutineId barRoutine_;
    bool barDone_ = true;
};
