#include "features/DailyChallenge.h"

#include <cmath>

#include "save/DataInGame.h"
#include "save/DailyPassSave.h"
#include "save/FirstLoginSave.h"
#include "features/RewardedVideo.h"
#include "game/GameManager.h"
#include "text/Texts.h"
#include "engine/scene/Scene.h"
#include "features/LevelItem.h"
#include "ui/ScreenNotice.h"
#include "ui/ScreenObjManager.h"

namespace {

bool HasDate(const DataInGame& d) {
    return d.yearChallenge != 0 && engine::DateTime::IsValidDate(d.yearChallenge, d.monthChallenge, d.dayChallenge);
}

engine::DateTime StoredMidnight(const DataInGame& d) { return {d.yearChallenge, d.monthChallenge, d.dayChallenge, 0, 0, 0}; }

}  // namespace

void DailyChallenge::Start() {
    GameManager* game = gameManager.get();
    if (!game || game->GetMakeLevelPosition()) return;
    DataInGame& d = game->GetDataInGame();
    firstOpenApp = FirstLoginSave::Load();
    paidDay_ = DailyPassSave::PaidDay();
    if (firstOpenApp == 0) {
        FirstLoginSave::MarkOpened();
        SetTime();
    } else if (d.yearChallenge != 0) {
        if (!HasDate(d)) {
            SetTime();  // not a calendar date: start again from an open challenge
        } else {
            const double days = std::floor(engine::DateTime::DaysBetween(StoredMidnight(d), engine::Clock::Now()));
            // SetTime always writes 2; a profile that never ran it would otherwise renew on every start.
            const int renewAfter = d.totalDay >= 1 ? d.totalDay : 2;
            if (days >= renewAfter) SetTime();
        }
    }
    FixedUpdate();  // the right label from the first frame
}

void DailyChallenge::SetTime() {
    GameManager* game = gameManager.get();
    if (!game) return;
    DataInGame& d = game->GetDataInGame();
    const engine::DateTime yesterday = engine::Clock::Now().AddSeconds(-24LL * 60 * 60 * TimeNextDay);
    d.dayChallenge = yesterday.day;
    d.monthChallenge = yesterday.month;
    d.yearChallenge = yesterday.year;
    d.totalDay = 2;
    d.newLevelDailyChallenge = true;
    game->SaveData();
}

DailyChallenge::State DailyChallenge::StateFor(const DataInGame& d, const engine::DateTime& now) {
    if (d.lastLevel < levelUnlockDailyBonus) return State::Locked;
    // No stored date (a reset profile on a device that has launched before): nothing was played today.
    if (!HasDate(d)) return State::Open;
    return engine::DateTime::DaysBetween(StoredMidnight(d), now) >= TimeNextDay ? State::Open : State::Done;
}

void DailyChallenge::FixedUpdate() {
    GameManager* game = gameManager.Peek();  // Start has complained already when unset
    if (!game || game->GetMakeLevelPosition()) return;
    // Back on the menu, the challenge's screen was left: its mode ends with it.
    if (game->IsDailyChallengeMode())
        if (auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance(); screens && screens->MainScreen())
            game->SetDailyChallengeMode(false);
    const engine::DateTime now = engine::Clock::Now();
    const State s = StateFor(game->GetDataInGame(), now);
    canPlay = s == State::Open;
    ApplyState(s, paidDay_ != 0 && paidDay_ == static_cast<int>(now.DayNumber()));
}

void DailyChallenge::ApplyState(State s, bool paidToday) {
    // The ads service publishes itself on its first frame, after this button's first look. A day
    // already paid for asks for no video.
    const bool ads = RewardedVideo::ServicePresent() && !paidToday;
    if (shown_ && s == state_ && ads == shownWithAds_) return;
    shown_ = true;
    state_ = s;
    shownWithAds_ = ads;
    if (txtRemainTime)
        txtRemainTime->text = s == State::Locked ? Texts::Format("daily.locked", {{"n", std::to_string(levelUnlockDailyBonus)}})
                              : s == State::Open ? Texts::Get("daily.open")
                                                 : Texts::Get("daily.done");
    if (face) face->sprite = s == State::Open ? faceOpen : faceClosed;
    if (icon) icon->color = engine::Color{1, 1, 1, s == State::Open ? 1.0f : 0.55f};
    if (engine::Image* m = mark.get()) {
        m->sprite = s == State::Locked ? markLocked : s == State::Done ? markDone : markVideo;
        m->gameObject().SetActive(s != State::Open || (ads && markVideo));
    }
}

void DailyChallenge::OnDailyGameButtonClicked() {
    if (!canPlay) {
        if (auto* notice = scene().FindObjectOfType<ScreenNotice>())
            notice->ShowNotice(state_ == State::Locked ? LevelItem::WinToUnlock(levelUnlockDailyBonus) : Texts::Get("daily.done"));
        return;
    }
    auto play = [game = engine::Ref<GameManager>(gameManager.get())] {
        if (game) game->PlayDailyChallenge();
    };
    // A build without ads has no video to ask for: the challenge is simply free. Paid for once with
    // a video, it stays open for the rest of the day.
    const int today = static_cast<int>(engine::Clock::Now().DayNumber());
    if (!RewardedVideo::ServicePresent() || paidDay_ == today) {
        play();
        return;
    }
    RewardedVideo::Show(scene(), [play, today, self = engine::Ref<DailyChallenge>(this)] {
        DailyPassSave::SetPaidDay(today);
        if (DailyChallenge* d = self.get()) d->paidDay_ = today;
        play();
    });
}
