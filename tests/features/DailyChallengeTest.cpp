#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "text/Texts.h"
#include "save/FirstLoginSave.h"
#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "features/DailyChallenge.h"
#include "features/RewardedVideo.h"
#include "features/WinPopup.h"
#include "support/AdsAnswer.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "tools/Autoplay.h"
#include "ui/ScreenNotice.h"

using State = DailyChallenge::State;
using ScreenObjFrameWork::ScreenObjManager;

namespace {

class DailyChallengeTest : public GameFixture {
protected:
    // Starts the game at `now` on the current store and lets the button take its first look.
    void Start(const engine::DateTime& now) {
        NewScene();
        engine::Clock::SetFixed(now);
        gm = &Boot();
        daily = scene->FindObjectOfType<DailyChallenge>();
        ASSERT_NE(daily, nullptr);
        CloseStartPopups();
    }
    void StoreProfile(const std::string& json) { engine::Prefs::SetString("Data", json); }
    DataInGame Stored() const {
        DataInGame d;
        EXPECT_TRUE(engine::FromJsonText(engine::Prefs::GetString("Data"), d));
        return d;
    }
    std::tuple<int, int, int> StoredDate() const {
        const DataInGame d = Stored();
        return {d.yearChallenge, d.monthChallenge, d.dayChallenge};
    }
    // What the win popup's claim does once the challenge level is won.
    void PlayAndClaim() {
        gm->PlayDailyChallenge();
        ASSERT_TRUE(gm->IsDailyChallengeMode());
        scene->FindObjectOfType<WinPopup>()->SaveDataDaily(false);
        ScreenObjManager::Instance()->Show("menu");
        Seconds(0.5f);
    }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }
    // Spells every word of the level being played, layer by layer, as a player would, to its win.
    void SpellTheLevel() {
        for (int guard = 0; guard < 20 && gm->Play; ++guard) {
            auto* board = gm->boardManager.get();
            ASSERT_TRUE(runner->RunUntil(
                [&] {
                    WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
                    return !gm->Play || (layer && layer->FinishAnimation && board->gameState == GameState::NONE);
                },
                600));
            if (!gm->Play) break;
            for (const WordData* w : board->GetCurrentWordHexaLayer()->GetWordData()) {
                if (w->completed) continue;
                const ScriptResult r = Run("spell " + w->word + "\n");
                ASSERT_EQ(r.status, 0) << r.err;
            }
            Seconds(0.5f);
        }
        ASSERT_FALSE(gm->Play);
    }

    GameManager* gm = nullptr;
    DailyChallenge* daily = nullptr;
};

// The very first launch stores yesterday as the challenge date and asks for a new level; the button
// stays locked, and does nothing, until level 5 is reached.
TEST_F(DailyChallengeTest, LockedUntilLevelFive) {
    Start({2026, 3, 10, 10, 0, 0});
    EXPECT_EQ(engine::Prefs::GetInt(FirstLoginSave::kKey), 1);
    EXPECT_EQ(StoredDate(), (std::tuple{2026, 3, 9}));
    EXPECT_TRUE(Stored().newLevelDailyChallenge);
    EXPECT_EQ(Stored().totalDay, 2);
    EXPECT_EQ(daily->state(), State::Locked);
    EXPECT_EQ(daily->txtRemainTime->text, "WIN LEVEL 5 TO UNLOCK");
    ASSERT_EQ(Run("tap DailyChallenge\nwait 0.5\nexpect screen menu\n").status, 0);

    gm->GetDataInGame().lastLevel = 4;
    Frames(2);
    EXPECT_FALSE(daily->canPlay);
    gm->GetDataInGame().lastLevel = 5;
    Frames(2);
    EXPECT_TRUE(daily->canPlay);
    EXPECT_EQ(daily->txtRemainTime->text, "Play for a reward");
}

// Starts and claims across days on one store, with a fixed clock: when the challenge is open, and
// when a new level is drawn.
TEST_F(DailyChallengeTest, OpenOncePerCalendarDay) {
    StoreProfile(R"({"gold":300,"lastLevel":7,"dayGift":1,"monthGift":1,"yearGift":2026})");
    struct Step {
        const char* what;
        engine::DateTime now;
        bool restart;
        bool claim;  // plays the challenge and claims it at `now`
        State before;
        bool newLevelDue;  // as stored when the step begins
    };
    const std::vector<Step> steps = {
        {"first launch on the 10th", {2026, 3, 10, 10, 0, 0}, true, false, State::Open, true},
        {"claimed at 23:59", {2026, 3, 10, 23, 59, 0}, false, true, State::Open, true},
        {"done until midnight", {2026, 3, 10, 23, 59, 59}, false, false, State::Done, false},
        {"open from 00:00, same run", {2026, 3, 11, 0, 0, 0}, false, false, State::Open, false},
        {"a start the next day keeps the level", {2026, 3, 11, 10, 0, 0}, true, true, State::Open, false},
        {"a start two days on draws a new one", {2026, 3, 13, 9, 0, 0}, true, true, State::Open, true},
        {"the clock set back before the date", {2026, 3, 12, 9, 0, 0}, true, false, State::Done, false},
        {"the date itself", {2026, 3, 13, 20, 0, 0}, true, false, State::Done, false},
        {"the day after", {2026, 3, 14, 0, 0, 0}, true, false, State::Open, false},
    };
    int keptLevel = -1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.restart) {
            Start(s.now);
        } else {
            engine::Clock::SetFixed(s.now);
            Frames(2);
        }
        EXPECT_EQ(daily->state(), s.before);
        EXPECT_EQ(daily->canPlay, s.before == State::Open);
        EXPECT_EQ(Stored().newLevelDailyChallenge, s.newLevelDue);
        if (!s.claim) continue;
        PlayAndClaim();
        EXPECT_EQ(StoredDate(), (std::tuple{s.now.year, s.now.month, s.now.day}));
        EXPECT_FALSE(Stored().newLevelDailyChallenge);
        // The same level again on the next day; a skipped day may bring another.
        if (!s.newLevelDue) {
            EXPECT_EQ(Stored().levelDaily, keptLevel);
        }
        keptLevel = Stored().levelDaily;
        Frames(2);
        EXPECT_EQ(daily->state(), State::Done);
        EXPECT_EQ(daily->txtRemainTime->text, "Come back the next day");
    }
}

// Profiles the start-up check cannot use as they are.
TEST_F(DailyChallengeTest, ProfilesWithoutAUsableDate) {
    engine::Prefs::SetInt(FirstLoginSave::kKey, 1);
    // Reset on a device that launched before: no date at all. Open, and nothing fails.
    StoreProfile(R"({"lastLevel":6,"dayGift":10,"monthGift":3,"yearGift":2026})");
    Start({2026, 3, 10, 10, 0, 0});
    EXPECT_EQ(daily->state(), State::Open);
    EXPECT_EQ(std::get<0>(StoredDate()), 0);

    // Played today by a profile that never had SetTime run (totalDay 0): still done after a restart,
    // not renewed on every start.
    StoreProfile(R"({"lastLevel":6,"dayGift":10,"monthGift":3,"yearGift":2026,)"
                 R"("dayChallenge":10,"monthChallenge":3,"yearChallenge":2026,"totalDay":0})");
    Start({2026, 3, 10, 18, 0, 0});
    EXPECT_EQ(daily->state(), State::Done);
    EXPECT_EQ(StoredDate(), (std::tuple{2026, 3, 10}));

    // Not a calendar date: the challenge starts over, open.
    StoreProfile(R"({"lastLevel":6,"dayGift":10,"monthGift":3,"yearGift":2026,)"
                 R"("dayChallenge":31,"monthChallenge":2,"yearChallenge":2026,"totalDay":2})");
    Start({2026, 3, 10, 18, 0, 0});
    EXPECT_EQ(daily->state(), State::Open);
    EXPECT_EQ(StoredDate(), (std::tuple{2026, 3, 9}));
    EXPECT_TRUE(Stored().newLevelDailyChallenge);
}

// The level is drawn from all but the last catalogue entry when a new one is due, else kept; a kept
// index the catalogue does not hold is drawn again, not used to index it.
TEST_F(DailyChallengeTest, TheChallengeLevelIsDrawnOrKept) {
    AllowLog("is not in the catalogue; a new one is drawn");
    Start({2026, 3, 10, 10, 0, 0});
    const int count = static_cast<int>(gm->GetAllLevel().size());
    struct Case {
        const char* what;
        bool newLevel;
        int levelDaily;
        int expected;  // -1: any drawn entry
    };
    const std::vector<Case> cases = {
        {"a new level due", true, 42, -1}, {"kept", false, 42, 42}, {"kept, the first", false, 0, 0},
        {"negative", false, -1, -1},       {"one past the end", false, count, -1}, {"far out", false, 99999, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int draw = 0; draw < 6; ++draw) {
            gm->GetDataInGame().newLevelDailyChallenge = c.newLevel;
            gm->GetDataInGame().levelDaily = c.levelDaily;
            gm->PlayDailyChallenge();
            const int chosen = gm->GetDataInGame().levelDaily;
            if (c.expected >= 0) {
                EXPECT_EQ(chosen, c.expected);
            }
            EXPECT_GE(chosen, 0);
            EXPECT_LT(chosen, count - 1);
            EXPECT_EQ(gm->GetCurrentLevelData(), &gm->GetAllLevel()[static_cast<std::size_t>(chosen)]);
            EXPECT_TRUE(gm->IsDailyChallengeMode());
            EXPECT_EQ(gm->textInfors[0]->text, "Daily Challenge");
            // The choice is in the store before the challenge's own set-up stops all saving.
            EXPECT_EQ(Stored().levelDaily, chosen);
            EXPECT_FALSE(Stored().newLevelDailyChallenge);
        }
    }
    EXPECT_TRUE(engine::Log::Contains("The saved daily level 99999 is not in the catalogue", engine::LogLevel::Warning));
}

// An empty catalogue has no challenge to give: nothing starts and nothing is indexed.
TEST_F(DailyChallengeTest, AnEmptyCatalogueStartsNothing) {
    AllowLog("The catalogue has no level for the daily challenge");
    Start({2026, 3, 10, 10, 0, 0});
    gm->allLevel.clear();
    gm->PlayDailyChallenge();
    EXPECT_FALSE(gm->IsDailyChallengeMode());
    EXPECT_EQ(CurrentScreen(), "menu");
    EXPECT_TRUE(engine::Log::Contains("[GameManager] The catalogue has no level", engine::LogLevel::Error));
}

// Day D with lastLevel 5: the menu's button, the video (where the build has ads), the challenge level
// spelled to its win, the claim; the date reaches the store, and a start later that day finds the
// challenge done. On a store of an earlier version and on one that began fresh today.
TEST_F(DailyChallengeTest, TheDailyJourneyFromTheMenu) {
    struct Case {
        const char* what;
        bool fresh;
    };
    for (const Case c : {Case{"a profile from an earlier version", false}, Case{"a fresh store", true}}) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        if (c.fresh) {
            // Four levels won through the menu and the popups first.
            Start({2026, 3, 10, 9, 0, 0});
            std::ostringstream out;
            ASSERT_EQ(RunAutoplay(*scene, 4, true, out), 0) << out.str();
            HideAllPopups();
            Start({2026, 3, 10, 12, 0, 0});
        } else {
            StoreProfile(R"({"gold":300,"lastLevel":5,"dayGift":10,"monthGift":3,"yearGift":2026})");
            Start({2026, 3, 10, 12, 0, 0});
        }
        if (RewardedVideo::ServicePresent()) {
            ASSERT_TRUE(VideoLoaded());
        }
        ASSERT_EQ(Run("expect text DailyChallenge \"Play for a reward\"\ntap DailyChallenge\n").status, 0);
        if (RewardedVideo::ServicePresent()) {
            ASSERT_TRUE(CloseAd(kVideoSeconds)) << "the challenge's video";
        }
        ScriptResult r = Run("wait 2.5\nexpect screen game\nexpect text TextInfor0 \"Daily Challenge\"\n");
        ASSERT_EQ(r.status, 0) << r.err;
        SpellTheLevel();
        r = Run("wait 1.6\nexpect popup win\n");
        ASSERT_EQ(r.status, 0) << r.err;
        CloseAd(0);  // the opening's interstitial, where the build has ads and one is loaded
        r = Run("tap Daily/Claim\nwait 1\nexpect screen menu\nexpect no-popup\nexpect profile dayChallenge 10\n"
                "expect profile lastLevel 5\nexpect text DailyChallenge \"Come back the next day\"\n");
        ASSERT_EQ(r.status, 0) << r.err;

        Start({2026, 3, 10, 22, 0, 0});
        r = Run("expect text DailyChallenge \"Come back the next day\"\ntap DailyChallenge\nwait 1\n"
                "expect screen menu\n");
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

// What changes during a challenge (boosters here) is in the store at once, not lost at the next start;
// leaving the challenge's screen for the menu ends the daily mode.
TEST_F(DailyChallengeTest, LeavingTheChallengeEndsItsModeAndItsChangesAreSaved) {
    StoreProfile(R"({"gold":300,"lastLevel":5,"dayGift":10,"monthGift":3,"yearGift":2026})");
    Start({2026, 3, 10, 12, 0, 0});
    if (RewardedVideo::ServicePresent()) {
        ASSERT_TRUE(VideoLoaded());
    }
    ASSERT_EQ(Run("tap DailyChallenge\n").status, 0);
    if (RewardedVideo::ServicePresent()) {
        ASSERT_TRUE(CloseAd(kVideoSeconds)) << "the challenge's video";
    }
    ScriptResult r = Run("wait 2.5\nexpect screen game\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(gm->IsDailyChallengeMode());
    gm->Session().AddBooster(BoosterType::SHUFFLE, 2);  // as a purchase during the challenge does
    const int owned = gm->Session().Owned(BoosterType::SHUFFLE);
    r = Run("expect profile boosterShuffle " + std::to_string(owned) + "\nkey back\nwait 0.5\nexpect screen menu\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(gm->IsDailyChallengeMode());
}

// With an ads service but no video loaded, the open button starts nothing and says why.
TEST_F(DailyChallengeTest, NoVideoNoChallenge) {
    const NoVideos noVideos;
    StoreProfile(R"({"lastLevel":5,"dayGift":10,"monthGift":3,"yearGift":2026})");
    Start({2026, 3, 10, 12, 0, 0});
    if (!RewardedVideo::ServicePresent()) GTEST_SKIP() << kNoAdsService;
    Seconds(1);  // the provider has answered its first loads
    ASSERT_EQ(Run("tap DailyChallenge\nwait 1\nexpect screen menu\n").status, 0);
    EXPECT_TRUE(daily->canPlay);
    auto* notice = scene->FindObjectOfType<ScreenNotice>();
    ASSERT_TRUE(notice && notice->label);
    EXPECT_EQ(notice->label->text, Texts::Get("notice.noVideo"));
}

}  // namespace
