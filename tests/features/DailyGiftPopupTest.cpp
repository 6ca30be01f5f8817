#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "text/Texts.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "features/DailyGiftPopup.h"
#include "features/RewardedVideo.h"
#include "support/AdsAnswer.h"
#include "support/GameFixture.h"
#include "support/RewardFlights.h"
#include "support/ScriptRun.h"
#include "ui/ScreenNotice.h"

namespace {

class DailyGiftPopupTest : public GameFixture {
protected:
    // A first start (the gift is always offered), zoomed in.
    void Start() {
        gm = &Boot();
        gift = scene->FindObjectOfType<DailyGiftPopup>();
        ASSERT_NE(gift, nullptr);
        Seconds(0.4f);
        ASSERT_EQ(LastPopup(), "gift");
    }
    DataInGame Stored() const {
        DataInGame d;
        EXPECT_TRUE(engine::FromJsonText(engine::Prefs::GetString("Data"), d));
        return d;
    }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }
    float Alpha(const engine::Ref<engine::CanvasGroup>& g) const { return g ? g->alpha : -1; }
    bool Live(const engine::Ref<engine::CanvasGroup>& g) const { return g && g->interactable && g->blocksRaycasts; }

    GameManager* gm = nullptr;
    DailyGiftPopup* gift = nullptr;
};

// The tap takes the gift for the day at once; the amount is revealed over 0.45 s and only then can
// be taken; the claim pays it from the claim button and closes the popup 0.3 s later.
TEST_F(DailyGiftPopupTest, TapRevealsTheAmountThenClaimPaysIt) {
    engine::Clock::SetFixed({2026, 12, 24, 18, 30, 0});  // a day after the first start's gift date
    Start();
    EXPECT_TRUE(Live(gift->giftContainerGroup));
    EXPECT_FALSE(Live(gift->giftInforGroup));
    EXPECT_EQ(Alpha(gift->giftInforGroup), 0);
    ASSERT_EQ(Run("tap Gift\n").status, 0);
    const DataInGame stored = Stored();
    EXPECT_EQ((std::tuple{stored.yearGift, stored.monthGift, stored.dayGift}), (std::tuple{2026, 12, 24}));
    EXPECT_FALSE(Live(gift->giftContainerGroup));
    const auto& amounts = gm->rewardDailyGifts;
    EXPECT_NE(std::find(amounts.begin(), amounts.end() - 1, gift->goldEarn), amounts.end() - 1);
    EXPECT_EQ(gift->rewardText->text, std::to_string(gift->goldEarn));

    // The amount panel takes no touch until its fade is well under way.
    EXPECT_EQ(Run("wait 0.3\ntap Claim\n").status, 1);
    Seconds(0.2f);
    EXPECT_TRUE(Live(gift->giftInforGroup));
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Alpha(gift->giftInforGroup), 1);
    EXPECT_FLOAT_EQ(Alpha(gift->giftContainerGroup), 0);

    RewardFlights flights;
    const int before = gm->GetDataInGame().gold;  // the gift's gold in it already
    EXPECT_EQ(Stored().gold, before);              // paid and saved at the opening, with the day
    EXPECT_EQ(gm->goldText->text, std::to_string(before - gift->goldEarn));  // shown as the coins land
    ASSERT_EQ(Run("tap Claim\n").status, 0);
    EXPECT_EQ(flights.totals, (std::vector<int>{gift->goldEarn}));
    EXPECT_EQ(Stored().gold, before);
    EXPECT_EQ(gm->goldText->text, std::to_string(before - gift->goldEarn));
    EXPECT_FALSE(gift->btn_noTks->interactable);
    EXPECT_FALSE(gift->btn_x2Reward->interactable);
    EXPECT_EQ(Run("wait 0.25\nexpect popup gift\nwait 0.1\nexpect no-popup\n").status, 0);
    Seconds(0.5f);  // the coins land
    EXPECT_EQ(gm->goldText->text, std::to_string(before));
}

// The draw never takes the list's last entry; a list of one always gives that one.
TEST_F(DailyGiftPopupTest, AmountIsDrawnFromAllButTheLastEntry) {
    const std::vector<std::vector<int>> lists = {{25}, {10, 500}, {20, 30, 40, 999}};
    for (const auto& list : lists) {
        for (int draw = 0; draw < 8; ++draw) {
            NewScene();
            store->DeleteAll();
            Start();
            gm->rewardDailyGifts = list;
            gift->OnEventGiftClicked();
            const int last = list.size() == 1 ? 1 : static_cast<int>(list.size()) - 1;
            EXPECT_NE(std::find(list.begin(), list.begin() + last, gift->goldEarn), list.begin() + last)
                << gift->goldEarn;
        }
    }
}

// An unreadable settings file leaves no amounts: the error is logged, the gift pays nothing, and
// the popup still lets the player go.
TEST_F(DailyGiftPopupTest, NoAmountsPayNothing) {
    AllowLog("There are no daily gift amounts");
    Start();
    gm->rewardDailyGifts.clear();
    RewardFlights flights;
    gift->OnEventGiftClicked();
    EXPECT_TRUE(engine::Log::Contains("[DailyGiftPopup] There are no daily gift amounts", engine::LogLevel::Error));
    EXPECT_EQ(gift->goldEarn, 0);
    EXPECT_EQ(Run("wait 0.5\ntap Double\nwait 0.4\nexpect no-popup\n").status, 0);
    EXPECT_TRUE(flights.totals.empty());
}

// With no video to show, the double does nothing: the popup and both choices stay, the amount is
// still there to take (it once closed the popup and used the gift up for nothing).
TEST_F(DailyGiftPopupTest, DoubleWithNoVideoKeepsTheChoiceOpen) {
    const NoVideos noVideos;
    Start();
    RewardFlights flights;
    ASSERT_EQ(Run("tap Gift\nwait 0.5\ntap Double\nwait 1\nexpect popup gift\n").status, 0);
    EXPECT_TRUE(flights.totals.empty());
    EXPECT_TRUE(gift->btn_noTks->interactable);
    EXPECT_TRUE(gift->btn_x2Reward->interactable);
    auto* notice = scene->FindObjectOfType<ScreenNotice>();
    ASSERT_TRUE(notice && notice->label);
    EXPECT_EQ(notice->label->text, Texts::Get("notice.noVideo"));
    ASSERT_EQ(Run("tap Claim\n").status, 0);
    EXPECT_EQ(flights.totals, (std::vector<int>{gift->goldEarn}));
}

// The doubled gift is twice the amount shown: the first half paid at the opening and flown at the
// tap, the second with the video's reward, after the popup has closed.
TEST_F(DailyGiftPopupTest, DoubleAfterAVideoPaysTwiceTheAmountShown) {
    Start();
    if (!RewardedVideo::ServicePresent()) GTEST_SKIP() << kNoAdsService;
    ASSERT_TRUE(VideoLoaded());
    const int before = gm->GetDataInGame().gold;
    RewardFlights flights;
    ASSERT_EQ(Run("tap Gift\nwait 0.5\ntap Double\n").status, 0);
    const int shown = std::stoi(gift->rewardText->text);
    Seconds(1.0f);
    EXPECT_FALSE(gift->gameObject().activeSelf());
    ASSERT_TRUE(CloseAd(kVideoSeconds));
    Seconds(1.5f);
    EXPECT_EQ(flights.totals, (std::vector<int>{shown, shown}));
    EXPECT_EQ(Stored().gold, before + 2 * shown);
}

// Starts of the game across days, on one store: when the gift is offered, and what a tap changes.
TEST_F(DailyGiftPopupTest, OfferedOncePerDayOnceTapped) {
    struct Step {
        const char* what;
        engine::DateTime now;
        bool offered;
        bool tap;
    };
    const std::vector<Step> steps = {
        // The first profile is dated today: a first gift left closed waits for tomorrow.
        {"first start, the gift left closed", {2026, 12, 23, 9, 0, 0}, true, false},
        {"same day", {2026, 12, 23, 12, 0, 0}, false, false},
        {"next day from midnight, left closed", {2026, 12, 24, 0, 0, 0}, true, false},
        {"same day, offered again, tapped", {2026, 12, 24, 13, 0, 0}, true, true},
        {"same day, once tapped", {2026, 12, 24, 23, 59, 0}, false, false},
        {"the clock set back a day", {2026, 12, 23, 15, 0, 0}, false, false},
        {"the day after the next", {2026, 12, 26, 8, 0, 0}, true, true},
        {"later that day", {2026, 12, 26, 20, 0, 0}, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        NewScene();
        engine::Clock::SetFixed(s.now);
        gm = &Boot();
        Seconds(0.4f);
        EXPECT_EQ(LastPopup(), s.offered ? "gift" : "");
        if (!s.tap) continue;
        ASSERT_EQ(Run("tap Gift\nwait 0.5\ntap Claim\nwait 0.5\nexpect no-popup\n").status, 0);
        EXPECT_EQ(Stored().dayGift, s.now.day);
    }
}

}  // namespace
