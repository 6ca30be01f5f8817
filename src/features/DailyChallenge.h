#pragma once
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

struct DataInGame;

// The menu's daily-challenge button: once a calendar day, from level 5 on, a rewarded video opens
// one extra level for a gold reward. Its label tells the state; the game controller picks the level.
class GameManager;

class DailyChallenge : public MonoHandler {
public:
    ENGINE_COMPONENT(DailyChallenge)

    Link<GameManager> gameManager;

    enum class State { Locked, Open, Done };

    engine::Ref<engine::Text> txtRemainTime;
    static constexpr int levelUnlockDailyBonus = 5;
    static constexpr int TimeNextDay = 1;
    int firstOpenApp = 0;
    bool canPlay = false;

    // How each state looks: the button's face, its icon and the small mark on it (none: hidden).
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> mark;
    engine::SpriteRef faceOpen, faceClosed;
    engine::SpriteRef markLocked, markDone, markVideo;  // the video mark only where a video is asked for

    void Start() override;
    void FixedUpdate() override;
    // Stores yesterday as the challenge date, so a new challenge is open at once, with a new level.
    void SetTime();
    void OnDailyGameButtonClicked();

    State state() const { return state_; }
    // The state for a profile at local time `now` (what the fixed step shows).
    static State StateFor(const DataInGame& d, const engine::DateTime& now);

private:
    void ApplyState(State state, bool paidToday);
    int paidDay_ = 0;  // the day the challenge was paid for with a video
    State state_ = State::Locked;
    bool shown_ = false;
    bool shownWithAds_ = false;
};
