/*
 * Drives the rate popup through the running game, using saved counters as its input. Each test
 * writes the launch, event and day keys first and boots afterwards, because starting up adds a
 * launch and the prompt then judges the stored values. One test walks a table of saves around the
 * thresholds; the other taps each answer in turn and checks what is stored, whether the store page
 * opened and whether the prompt may ask again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/RatePromptSave.h"
#include "engine/backend/UrlOpener.h"
#include "features/Rate.h"
#include "platform/RatePrompt.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"

namespace {

class RatePromptTest : public GameFixture {
protected:
    // Clears the popups that booting opened, so a later look at the open ones finds just what the
    // prompt added. The fatal assert leaves only this helper, not the test that called it.
    void Start() {
        Boot();
        HideAllPopups();
        prompt = scene->FindObjectOfType<RatePrompt>();
        ASSERT_NE(prompt, nullptr);
    }
    // The keys as a player who has played a while would have them, then a restart of the app.
    void Played(int launchesBefore, int events, int daysAgo) {
        engine::Prefs::SetInt(RatePromptSave::kLaunchesKey, launchesBefore);
        engine::Prefs::SetInt(RatePromptSave::kEventsKey, events);
        const long long today = engine::DateTime{2026, 12, 23, 0, 0, 0}.DayNumber();
        engine::Prefs::SetInt(RatePromptSave::kFirstDayKey, static_cast<int>(today - daysAgo));
    }
    RatePrompt* prompt = nullptr;
};

TEST_F(RatePromptTest, ShowsAtStartUpOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* what;
        int launchesBefore, events, daysAgo, answer, remindInDays;
        bool shown;
    };
    // The second row sits exactly on the limits: 2 earlier launches plus this one make 3, with 3
    // events and 2 days. The three "too" rows each lower one value by one, so a failure points at
    // a single condition.
    const std::vector<Case> cases = {
        {"first start", 0, 0, 0, 0, 0, false},
        {"played enough", 2, 3, 2, 0, 0, true},
        {"too few launches", 1, 3, 2, 0, 0, false},
        {"too few events", 2, 2, 2, 0, 0, false},
        {"too recent", 2, 3, 1, 0, 0, false},
        {"already rated", 2, 3, 2, 1, 0, false},
        {"said never", 2, 3, 2, 2, 0, false},
        {"asked to wait", 2, 3, 2, 0, 1, false},
        {"the wait is over", 2, 3, 5, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewScene();
        store->DeleteAll();
        // With no earlier launches the counters stay absent, as on a fresh install.
        if (c.launchesBefore > 0) Played(c.launchesBefore, c.events, c.daysAgo);
        engine::Prefs::SetInt(RatePromptSave::kAnswerKey, c.answer);
        const long long today = engine::DateTime{2026, 12, 23, 0, 0, 0}.DayNumber();
        // A remind day equal to today no longer holds the prompt back; tomorrow's does.
        engine::Prefs::SetInt(RatePromptSave::kRemindDayKey, static_cast<int>(today + c.remindInDays));
        Start();
        Frames(2);  // Rate asks when it first runs
        const auto open = PopUpFrameWork::PopupManager::Instance()->ActivePopupIds();
        EXPECT_EQ(open == std::vector<std::string>{"rate"}, c.shown);
        // The launch is counted whether or not the popup shows.
        EXPECT_EQ(engine::Prefs::GetInt(RatePromptSave::kLaunchesKey), c.launchesBefore + 1);
    }
}

TEST_F(RatePromptTest, TheAnswersAreRemembered) {
    Played(2, 3, 2);
    Start();
    Frames(2);
    // Later: not again for three days; the closed callback resumes the game.
    ScriptResult r = RunScript(*scene, *runner, "expect popup rate\nwait 0.4\ntap Later\nwait 0.5\nexpect no-popup\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(engine::Log::Contains("Popup Closed -> Resume Game"));
    EXPECT_FALSE(prompt->ConditionsMet());
    engine::Clock::Advance(3 * 86400);
    EXPECT_TRUE(prompt->ConditionsMet());

    // Rate: the store page opens and the prompt never asks again; Never likewise, without the page.
    engine::UrlOpener::ClearOpened();
    scene->FindObjectOfType<Rate>()->ForceShowPopup();
    r = RunScript(*scene, *runner, "wait 0.4\ntap RateNow\nwait 0.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(engine::UrlOpener::opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::opened()[0], prompt->storePage->Url);
    EXPECT_FALSE(prompt->ConditionsMet());

    // Wipes the answer left by RateNow, so the checks below depend on what tapping Never stores.
    engine::Prefs::SetInt(RatePromptSave::kAnswerKey, 0);
    prompt->ForceShow(nullptr);
    r = RunScript(*scene, *runner, "wait 0.4\ntap Never\nwait 0.5\nexpect no-popup\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(engine::Prefs::GetInt(RatePromptSave::kAnswerKey), static_cast<int>(RatePrompt::Answer::Never));
    // Still the one page opened by RateNow, as the list was not cleared in between.
    EXPECT_EQ(engine::UrlOpener::opened().size(), 1u);
    EXPECT_FALSE(prompt->ConditionsMet());
}

}  // namespace
