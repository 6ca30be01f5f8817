#include <gtest/gtest.h>

#include <string>

#include "engine/backend/UrlOpener.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "platform/AdsTestScene.h"

namespace {

// One --ads text with the times around its answer and the outcome expected of it.
struct AnswerCase {
    const char* name;
    const char* ads;        // the --ads text
    // Both times count from start-up, so the test runs notYet first and then only the difference.
    // With the fixture's 0.5 s load the checks fall at 0.45 s and 0.55 s, a narrow window on
    // either side of the answer.
    float notYet, answered;  // seconds after start-up: still loading, then answered
    bool fills;
    const char* message;
};

// Takes the ads scene from the fixture and the case from gtest, so each case gets a new scene and
// provider.
class ProviderAnswers : public AdsFixture, public ::testing::WithParamInterface<AnswerCase> {};

// Every load answers on the frame loop after the answer's delay, with an ad or with the SDK's message.
TEST_P(ProviderAnswers, LoadsAnswerOnTheFrameLoopAfterTheirDelay) {
    const AnswerCase& c = GetParam();
    // Must come before Build: the loads under test are those start-up makes. The fixture's
    // TearDown clears the setting, which would otherwise carry over to later tests through its
    // static state.
    HouseAdsAnswer::SetCommandLine(c.ads);
    Build();
    Seconds(c.notYet);
    EXPECT_FALSE(ads->interstitial->IsLoaded());
    EXPECT_FALSE(ads->CheckRewardBasedVideo());
    // This text begins both the loaded and the failed message of the interstitial, so its absence
    // shows that neither answer has come yet.
    EXPECT_FALSE(engine::Log::Contains("HandleInterstitial"));
    Seconds(c.answered - c.notYet);
    EXPECT_EQ(ads->interstitial->IsLoaded(), c.fills);
    EXPECT_EQ(ads->CheckRewardBasedVideo(), c.fills);
    // The banner is not shown by the test: a filled load alone puts it on screen.
    EXPECT_EQ(provider->BannerOnScreen(), c.fills);
    if (c.fills) {
        EXPECT_TRUE(engine::Log::Contains("HandleAdLoaded event received"));
        EXPECT_TRUE(engine::Log::Contains("HandleInterstitialLoaded event received"));
    } else {
        // The SDK's message is passed on unchanged after the handler's own words, so the whole
        // line can be compared.
        EXPECT_TRUE(engine::Log::Contains(std::string("HandleFailedToReceiveAd event received with message: ") + c.message));
        EXPECT_TRUE(
            engine::Log::Contains(std::string("HandleInterstitialFailedToLoad event received with message: ") + c.message));
    }
    for (const auto& r : provider->records()) {
        // The app record is for initialisation, not a load: its result is "initialised" whatever
        // the --ads text says.
        if (r.format == "app") continue;
        EXPECT_EQ(r.result, c.fills ? std::string("loaded") : std::string("failed: ") + c.message);
    }
}

// "slow=3" replaces the fixture's 0.5 s by 3 s and still fills, so its checks move to 2.9 s and
// 3.1 s. The refusals keep the normal delay: being offline does not make the answer come sooner.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProviderAnswers,
    ::testing::Values(AnswerCase{"Fill", "fill", 0.45f, 0.55f, true, ""},
                      AnswerCase{"NoFill", "nofill", 0.45f, 0.55f, false, "No fill: there is no ad for this request"},
                      AnswerCase{"Offline", "offline", 0.45f, 0.55f, false, "Network error: the device is offline"},
                      AnswerCase{"Slow", "slow=3", 2.9f, 3.1f, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Callers may rely on a request returning before its answer arrives, even with a delay of zero.
TEST_F(AdsFixture, ALoadNeverAnswersInsideItsRequest) {
    HouseAdsAnswer::SetCommandLine("slow=0");
    BuildLoaded();
    // The start-up loads have answered by now. This request makes a new interstitial, so IsLoaded
    // falls back to false and its record is the last one.
    ads->RequestInterstitial();
    EXPECT_FALSE(ads->interstitial->IsLoaded());
    EXPECT_EQ(provider->records().back().result, "loading");
    // One frame is enough with no delay, since answers are given out by the frame loop.
    Frames(1);
    EXPECT_TRUE(ads->interstitial->IsLoaded());
}

// The second argument is the delay for answers that name none: "fill" keeps 0.5 s, while
// "slow=2.5" brings its own 2.5 s and otherwise counts as a fill.
TEST(HouseAdsAnswerTest, TheAdsOptionTakesFourAnswers) {
    std::string why;
    const auto slow = HouseAdsAnswer::Parse("slow=2.5", 0.5f, &why);
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->fill, HouseAdsAnswer::Fill::Fill);
    EXPECT_FLOAT_EQ(slow->loadSeconds, 2.5f);
    EXPECT_EQ(HouseAdsAnswer::Parse("nofill", 0.5f, &why)->fill, HouseAdsAnswer::Fill::NoFill);
    EXPECT_EQ(HouseAdsAnswer::Parse("offline", 0.5f, &why)->fill, HouseAdsAnswer::Fill::Offline);
    EXPECT_FLOAT_EQ(HouseAdsAnswer::Parse("fill", 0.5f, &why)->loadSeconds, 0.5f);
    // The text has to match exactly: capitals, a trailing space, a unit after the number, a
    // negative or non-numeric delay and 601 seconds are all refused. The reason lists the accepted
    // forms, which the command line can show as it is.
    for (const char* bad : {"", "Fill", "slow", "slow=", "slow=-1", "slow=601", "slow=2s", "slow=nan", "fill "}) {
        EXPECT_FALSE(HouseAdsAnswer::Parse(bad, 0.5f, &why)) << bad;
        EXPECT_NE(why.find("fill, nofill, offline or slow=SECONDS"), std::string::npos) << bad;
    }
}

struct VideoCase {
    const char* name;
    float closeAfter;  // seconds of the video before the close button
    std::string answer;  // to "Close the video and lose the reward?", when it is asked
    std::vector<std::string> events;
    int paid;
};

class RewardedVideoPaths : public AdsFixture, public ::testing::WithParamInterface<VideoCase> {};

// Closed before its countdown ends, a video only closes; watched to the end, it rewards, then closes.
TEST_P(RewardedVideoPaths, TheCountdownDecidesTheReward) {
    const VideoCase& c = GetParam();
    BuildLoaded();
    RecordVideoEvents();
    int paid = 0;
    ads->ShowRewardBasedVideo([&] { ++paid; });
    ASSERT_TRUE(provider->IsShowingFullScreen());
    std::string script = "wait " + std::to_string(c.closeAfter) + "\ntap AdClose\n";
    if (!c.answer.empty()) script += "expect text AdCloseConfirm/Panel/Question \"Close the video and lose the reward?\"\n" + c.answer + "\n";
    // Kept watching: the video runs on to its end and is closed then.
    if (c.answer == "tap AdKeepWatching" || c.answer == "key back") script += "wait 15\ntap AdClose\n";
    const ScriptResult r = Script(script + "wait 2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(provider->IsShowingFullScreen());
    EXPECT_EQ(videoEvents, c.events);
    EXPECT_EQ(paid, c.paid);
    EXPECT_TRUE(ads->CheckRewardBasedVideo());  // the next one is loaded
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedVideoPaths,
                         ::testing::Values(VideoCase{"ClosedEarly", 3, "tap AdCloseAnyway", {"opening", "closed"}, 0},
                                           VideoCase{"KeptWatching", 3, "tap AdKeepWatching",
                                                     {"opening", "rewarded", "closed"}, 1},
                                           VideoCase{"BackKeepsWatching", 3, "key back",
                                                     {"opening", "rewarded", "closed"}, 1},
                                           VideoCase{"WatchedToTheEnd", 15.2f, "", {"opening", "rewarded", "closed"}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close button counts down in unscaled time: a paused game does not hold the player in the ad.
TEST_F(AdsFixture, TheCountdownRunsInUnscaledTime) {
    BuildLoaded();
    ads->ShowRewardBasedVideo([] {});
    // From here scaled time stands still, and only unscaled time can bring the 15 s countdown to
    // its end.
    engine::Time::SetTimeScale(0);
    runner->RunSeconds(15.1f);
    // The scale is static state, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
    // After 15.1 s of a 15 s video the time left rests at 0 and does not go on to -0.1.
    EXPECT_FLOAT_EQ(provider->CountdownLeft(), 0);
    EXPECT_EQ(provider->views.countdown->text, "Reward earned");
}

TEST_F(AdsFixture, AnInterstitialCanBeClosedOnceItsCountdownEnds) {
    BuildLoaded();
    ads->ShowInterstitial();
    // One second of the 5 s has gone, so the button's text reads 4.
    Seconds(1);
    EXPECT_EQ(provider->views.countdown->text, "Close in 4");
    ScriptResult r = Script("tap AdClose\n");
    // A tap on a button that cannot be used yet fails the script, and the ad stays up for the
    // second try.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is not interactable"), std::string::npos) << r.err;
    // 1 s and 4.1 s make 5.1 s, just past the countdown.
    r = Script("wait 4.1\ntap AdClose\nwait 0.1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(provider->IsShowingFullScreen());
    EXPECT_TRUE(engine::Log::Contains("HandleInterstitialClosed event received"));
}

// A full-screen ad takes the back key: it closes the ad when the close button could, and never
// reaches the game underneath.
TEST_F(AdsFixture, TheBackKeyBelongsToTheShowingAd) {
    BuildLoaded();
    engine::EventSystem& events = engine::EventSystem::Of(*scene);
    ads->ShowInterstitial();
    Seconds(1);
    events.InjectBackKey();
    Frames(1);
    // The key is used up even though the ad cannot be closed yet. If it got through, the game
    // below would act on it behind the ad.
    EXPECT_FALSE(events.backKeyDown());
    EXPECT_TRUE(provider->IsShowingFullScreen());
    // Brings the ad to at least 5.1 s of its 5 s, so the same key now closes it and is still kept
    // from the game.
    Seconds(4.1f);
    events.InjectBackKey();
    Frames(1);
    EXPECT_FALSE(events.backKeyDown());
    EXPECT_FALSE(provider->IsShowingFullScreen());
    events.InjectBackKey();
    Frames(1);
    EXPECT_TRUE(events.backKeyDown());  // with no ad up, the game has it
}

// A click opens the house ad's own link (a pack of the catalogue) and leaves the application.
TEST_F(AdsFixture, AClickOpensTheHouseAdsLinkAndLeavesTheApplication) {
    BuildLoaded();
    // The list of opened links is shared by the whole process; it is emptied so the counts below
    // are this test's own.
    engine::UrlOpener::ClearOpened();
    ads->ShowInterstitial();
    const std::string pack = provider->views.subtitle->text;  // "Pack N · 10 levels"
    ScriptResult r = Script("wait 0.5\ntap AdLink\nwait 0.1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(engine::UrlOpener::opened().size(), 1u);
    const std::string& link = engine::UrlOpener::opened()[0];
    EXPECT_EQ(link.rfind("https://example.com/velmora/packs/", 0), 0u) << link;
    // The number after the link's last slash must be the pack named in the ad: a link ending in 3
    // needs a subtitle starting with "Pack 3 ". The space after the number keeps "Pack 30" from
    // matching.
    EXPECT_EQ(pack.rfind("Pack " + link.substr(link.rfind('/') + 1) + " ", 0), 0u) << pack << " / " << link;
    EXPECT_TRUE(engine::Log::Contains("HandleInterstitialLeftApplication event received"));
    EXPECT_TRUE(provider->IsShowingFullScreen());  // the player comes back to it

    // The 5 s wait comes on top of the time already spent, so the countdown is over. The banner is
    // tapped only after the full-screen ad is closed, and its link is added to the list as the
    // second.
    r = Script("wait 5\ntap AdClose\nwait 0.1\ntap AdBanner\nwait 0.1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(engine::UrlOpener::opened().size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("HandleAdOpened event received"));
    EXPECT_TRUE(engine::Log::Contains("HandleAdLeftApplication event received"));
}

// Every request is kept with what it asked for and how it was answered.
TEST_F(AdsFixture, EveryRequestIsRecorded) {
    HouseAdsAnswer::SetCommandLine("nofill");
    BuildLoaded();
    ads->RequestInterstitial();
    ads->RequestInterstitial();  // a new ad: the one still loading goes
    ads->RequestRewardBasedVideo();
    ads->RequestRewardBasedVideo();  // the same video: the newer request takes over
    Seconds(1);
    const auto& records = provider->records();
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(Formats(), (std::vector<std::string>{"app", "banner", "rewarded video", "interstitial", "interstitial",
                                                   "interstitial", "rewarded video", "rewarded video"}));
    const std::string noFill = "failed: No fill: there is no ad for this request";
    EXPECT_EQ(records[4].result, "cancelled: the ad was destroyed");
    EXPECT_EQ(records[5].result, noFill);
    EXPECT_EQ(records[6].result, "replaced by a newer request");
    EXPECT_EQ(records[7].result, noFill);
    EXPECT_EQ(engine::JsonDump(HouseAdsProvider::ToJson(records[0])),
              R"({"adRequest":1,"format":"app","adUnitId":"house-test-app","at":0.017,"result":"initialised"})");
    EXPECT_EQ(engine::JsonDump(HouseAdsProvider::ToJson(records[1])),
              R"({"adRequest":2,"format":"banner","adUnitId":"house-test-banner","at":0.017,)"
              R"("result":"failed: No fill: there is no ad for this request",)"
              R"("testDevices":["SIMULATOR","0123456789ABCDEF0123456789ABCDEF"],"keywords":["game"],)"
              R"("gender":null,"birthday":null,"childDirected":false,"extras":{"color_bg":"9B30FF"}})");
}

}  // namespace
