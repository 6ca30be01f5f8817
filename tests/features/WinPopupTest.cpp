#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Texts.h"
#include "save/RatePromptSave.h"
#include "save/FirstLoginSave.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "features/DailyChallenge.h"
#include "features/RewardedVideo.h"
#include "features/WinPopup.h"
#include "platform/AdsScript.h"
#include "platform/RatePrompt.h"
#include "support/AdsAnswer.h"
#include "support/GameFixture.h"
#include "support/RewardFlights.h"
#include "support/ScriptRun.h"
#include "ui/ScreenNotice.h"

namespace {

class WinPopupTest : public GameFixture {
protected:
    // A returning player: today's gift taken, so nothing covers the screens.
    static DataInGame Player(int lastLevel, int progress) {
        DataInGame d;
        d.gold = 100;
        d.lastLevel = lastLevel;
        d.ProgressEarnReward = progress;
        d.yearGift = 2026, d.monthGift = 12, d.dayGift = 23;
        d.yearChallenge = 2026, d.monthChallenge = 12, d.dayChallenge = 22;  // yesterday's challenge played
        d.totalDay = 2;
        return d;
    }
    void Start(const DataInGame& d) {
        engine::Prefs::SetString("Data", engine::ToJsonText(d));
        engine::Prefs::SetInt(FirstLoginSave::kKey, 1);
        gm = &Boot();
        win = scene->FindObjectOfType<WinPopup>();
        ASSERT_NE(win, nullptr);
        Frames(2);
    }
    // The last layer cleared: the popup opens 1.2 s later and has zoomed in by 1.5 s.
    void Win() {
        gm->WinGame();
        Seconds(1.5f);
        ASSERT_EQ(LastPopup(), "win");
        CloseAd(0);  // the opening's interstitial, where the build has ads and one is loaded
    }
    // A daily challenge on catalogue entry `entry`, kept from an earlier day.
    void StartDaily(int entry) {
        gm->GetDataInGame().levelDaily = entry;
        gm->GetDataInGame().newLevelDailyChallenge = false;
        gm->PlayDailyChallenge();
        Seconds(2.5f);  // the board opens
    }
    DataInGame Stored() const {
        DataInGame d;
        EXPECT_TRUE(engine::FromJsonText(engine::Prefs::GetString("Data"), d));
        return d;
    }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }
    bool Active(const engine::Ref<engine::GameObject>& obj) const { return obj && obj->activeInHierarchy(); }

    GameManager* gm = nullptr;
    WinPopup* win = nullptr;
};

// What a win records and what the bar shows, for new levels and replays, with and without the bonus.
TEST_F(WinPopupTest, ProgressAndTheLevelBonus) {
    struct Case {
        const char* what;
        int progress;  // stored before the win
        bool replay;   // the level was completed before
        const char* text;
        bool barShown;
        std::vector<int> bonus;
        int progressAfter;
        int lastLevelAfter;
        float fillBefore, fillAfter;
    };
    const std::vector<Case> cases = {
        {"a new level", 0, false, "1/10", true, {}, 1, 4, 0.0f, 0.1f},
        {"the tenth new level", 9, false, "10/10", true, {60}, 0, 4, 0.9f, 1.0f},
        // Level 3 marked while the profile still says 3 is next: the win moves it on all the same.
        {"a replay", 3, true, "3/10", false, {}, 3, 4, 0.3f, 0.3f},
        // The run stopped between the counter reaching the target and the bonus: paid now.
        {"a replay with a bonus still due", 10, true, "10/10", false, {60}, 0, 4, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewScene();
        store->DeleteAll();
        engine::AudioSystem::ClearPlayed();
        if (c.replay) engine::Prefs::SetInt("LevelCompleted_3", 1);
        Start(Player(3, c.progress));
        RewardFlights flights;
        gm->PlayGameSelectedLevel(3);
        gm->WinGame();
        Seconds(1.25f);
        ASSERT_EQ(LastPopup(), "win");
        EXPECT_FLOAT_EQ(win->progressSlider->fillAmount, c.fillBefore);
        EXPECT_EQ(win->progressText->text, c.text);
        EXPECT_EQ(Active(win->progressSliderObj), c.barShown);
        EXPECT_TRUE(Active(win->normalWinObj));
        EXPECT_FALSE(Active(win->dailyWinObj));
        EXPECT_EQ(win->levelNameText->text, "Level 3 \xC2\xB7 Pets");
        EXPECT_EQ(Stored().lastLevel, c.lastLevelAfter);
        EXPECT_EQ(engine::Prefs::GetInt("LevelCompleted_3"), 1);
        bool fanfare = false;
        for (const auto& p : engine::AudioSystem::played()) fanfare = fanfare || p.clip == "complete_level";
        EXPECT_TRUE(fanfare);

        Seconds(1.5f);  // the bar's second and its wait
        EXPECT_TRUE(win->ProgressAnimationDone());
        EXPECT_FLOAT_EQ(win->progressSlider->fillAmount, c.fillAfter);
        EXPECT_EQ(flights.totals, c.bonus);
        EXPECT_EQ(win->rewardPoint->gameObject().activeSelf(), c.bonus.empty());
        EXPECT_EQ(Stored().ProgressEarnReward, c.progressAfter);
        EXPECT_EQ(win->progressText->text, c.text);  // the full state stays until the popup closes
    }
}

// What the flights asked for lands in the profile: the level bonus, then a daily claim.
TEST_F(WinPopupTest, RewardsLandInTheStoredGold) {
    Start(Player(5, 9));
    const int before = gm->GetDataInGame().gold;
    gm->PlayGameLastLevel();
    Win();
    Seconds(2.5f);
    EXPECT_EQ(Stored().gold, before + 60);
    HideAllPopups();
    StartDaily(0);
    Win();
    ASSERT_EQ(Run("tap Daily/Claim\nwait 1.5\nexpect screen menu\n").status, 0);
    EXPECT_EQ(Stored().gold, before + 120);
}

// The level bonus is saved the moment the bar pays it; the counter shows it coin by coin.
TEST_F(WinPopupTest, TheLevelBonusIsSavedAtOnceAndShownAsItsCoinsLand) {
    Start(Player(5, 9));
    const int before = gm->GetDataInGame().gold;
    gm->PlayGameLastLevel();
    gm->WinGame();
    Seconds(1.25f);
    ASSERT_EQ(LastPopup(), "win");
    ASSERT_FALSE(win->ProgressAnimationDone());
    for (int frame = 0; frame < 240 && !win->ProgressAnimationDone(); ++frame) Frames(1);
    ASSERT_TRUE(win->ProgressAnimationDone());
    EXPECT_EQ(Stored().gold, before + 60);
    EXPECT_EQ(Stored().ProgressEarnReward, 0);
    EXPECT_EQ(gm->goldText->text, std::to_string(before));
    Seconds(0.52f);  // the first coin has landed
    EXPECT_EQ(gm->goldText->text, std::to_string(before + 20));
    Seconds(0.5f);
    EXPECT_EQ(gm->goldText->text, std::to_string(before + 60));
}

// The next-level button starts level lastLevel, counts an event for the rate prompt, and closes the
// popup; a second press while it fades starts nothing more.
TEST_F(WinPopupTest, NextStartsTheNextLevelOnce) {
    Start(Player(3, 0));
    gm->PlayGameLastLevel();
    Win();
    const int setUps = gm->setUpCount;
    const ScriptResult r = Run("tap Next\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(gm->setUpCount, setUps + 1);
    EXPECT_EQ(gm->GetCurrentLevelData()->ID, 4);
    EXPECT_FALSE(win->btn_next->interactable);
    EXPECT_EQ(engine::Prefs::GetInt(RatePromptSave::kEventsKey), 1);
    const ScriptResult again = Run("wait 0.4\nexpect no-popup\nexpect screen game\nexpect text TextInfor0 \"Level 4\"\n");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(gm->setUpCount, setUps + 1);
}

// A daily challenge may be any level of the catalogue: winning it moves no progress (it once moved
// lastLevel past the player's own level for good), marks nothing completed and shows no bar.
TEST_F(WinPopupTest, ADailyWinLeavesTheProgressAlone) {
    Start(Player(5, 4));
    StartDaily(20);  // level 21, far beyond the player
    ASSERT_TRUE(gm->IsDailyChallengeMode());
    RewardFlights flights;
    Win();
    EXPECT_EQ(gm->GetDataInGame().lastLevel, 5);
    EXPECT_EQ(gm->GetDataInGame().ProgressEarnReward, 4);
    EXPECT_FALSE(engine::Prefs::HasKey("LevelCompleted_21"));
    EXPECT_FALSE(Active(win->progressSliderObj));
    EXPECT_FALSE(Active(win->normalWinObj));
    EXPECT_TRUE(Active(win->dailyWinObj));
    EXPECT_EQ(win->dailyRewardText->text, "Claim: 60");
    EXPECT_EQ(win->titleText->text, "Challenge Won!");
    Seconds(2);
    EXPECT_TRUE(flights.totals.empty());  // no bar, no bonus
}

// The claim pays the reward, records the day and goes back to the menu; all of it reaches the store
// (the daily mode once kept it in memory only: a restart lost the reward and offered the challenge again).
TEST_F(WinPopupTest, ClaimRecordsTheDayInTheStore) {
    Start(Player(5, 4));
    const int before = gm->GetDataInGame().gold;
    StartDaily(0);
    ASSERT_EQ(Run("spell COW\nwait 1\n").status, 0);
    Win();
    RewardFlights flights;
    ASSERT_EQ(Run("tap Daily/Claim\n").status, 0);
    EXPECT_EQ(flights.totals, (std::vector<int>{60}));
    EXPECT_FALSE(win->btn_noTks->interactable);
    EXPECT_FALSE(win->btn_x2Reward->interactable);
    EXPECT_FALSE(gm->IsDailyChallengeMode());
    const DataInGame stored = Stored();
    EXPECT_EQ((std::tuple{stored.yearChallenge, stored.monthChallenge, stored.dayChallenge}), (std::tuple{2026, 12, 23}));
    EXPECT_EQ(engine::Prefs::GetString("LevelData_1").find("\"completed\":true"), std::string::npos);
    ASSERT_EQ(Run("wait 0.5\nexpect screen menu\nwait 0.3\nexpect no-popup\n").status, 0);

    // Quit and start again the same day: the challenge is done, the reward kept.
    NewScene();
    gm = &Boot();
    Frames(2);
    auto* daily = scene->FindObjectOfType<DailyChallenge>();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->state(), DailyChallenge::State::Done);
    EXPECT_FALSE(daily->canPlay);
    EXPECT_EQ(daily->txtRemainTime->text, "Come back the next day");
    EXPECT_EQ(gm->GetDataInGame().gold, before + 60);
}

// With no video to show, the double does nothing at all: the popup stays with both choices, and the
// day's reward is not used up (it once closed the popup and paid nothing).
TEST_F(WinPopupTest, DoubleWithNoVideoKeepsTheChoiceOpen) {
    const NoVideos noVideos;
    Start(Player(5, 4));
    StartDaily(0);
    Win();
    RewardFlights flights;
    ASSERT_EQ(Run("tap Daily/Double\nwait 1\nexpect popup win\nexpect screen game\n").status, 0);
    EXPECT_TRUE(flights.totals.empty());
    EXPECT_TRUE(win->btn_noTks->interactable);
    EXPECT_TRUE(win->btn_x2Reward->interactable);
    EXPECT_TRUE(gm->IsDailyChallengeMode());
    EXPECT_EQ(Stored().dayChallenge, 22);  // today is not recorded
    auto* notice = scene->FindObjectOfType<ScreenNotice>();
    ASSERT_TRUE(notice && notice->label);
    EXPECT_EQ(notice->label->text, Texts::Get("notice.noVideo"));
    // The single reward is still there to take.
    ASSERT_EQ(Run("tap Daily/Claim\n").status, 0);
    EXPECT_EQ(flights.totals, (std::vector<int>{60}));
}

// The base reward is paid with the day at the tap; the second half comes when the video has been
// watched, long after the popup has closed and been switched off, and still flies.
TEST_F(WinPopupTest, DoubleAfterAVideoPaysTwiceAfterThePopupHasGone) {
    Start(Player(5, 4));
    if (!RewardedVideo::ServicePresent()) GTEST_SKIP() << kNoAdsService;
    ASSERT_TRUE(VideoLoaded());
    const int before = gm->GetDataInGame().gold;
    StartDaily(0);
    Win();
    RewardFlights flights;
    ASSERT_EQ(Run("tap Daily/Double\n").status, 0);
    Seconds(1.5f);
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_EQ(Stored().dayChallenge, 23);
    EXPECT_EQ(flights.totals, (std::vector<int>{60}));  // the base reward, paid with the day
    EXPECT_EQ(Stored().gold, before + 60);
    ASSERT_TRUE(CloseAd(kVideoSeconds));
    Seconds(1.5f);
    EXPECT_EQ(flights.totals, (std::vector<int>{60, 60}));  // the second half with the video's reward
    EXPECT_EQ(CurrentScreen(), "menu");
    EXPECT_EQ(Stored().gold, before + 120);
}

}  // namespace
