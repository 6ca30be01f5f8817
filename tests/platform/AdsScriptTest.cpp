#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "platform/AdsTestScene.h"

namespace {

struct IdsCase {
    const char* name;
    std::string app, banner, interstitial, reward;  // as set; expected the same or the test ids
};

class AdsStartUp : public AdsFixture, public ::testing::WithParamInterface<IdsCase> {};

// Start-up initialises the provider with the app id and asks for a banner, a rewarded video and an
// interstitial; empty ids are the provider's test ids.
TEST_P(AdsStartUp, AsksForEachFormatWithItsIdAndRequest) {
    const IdsCase& c = GetParam();
    AdsSettings settings = Settings();
    settings.APP_ANDROID_ID = c.app;
    settings.BANNER_ANDROID_ID = c.banner;
    settings.INTERSTITIAL_ANDROID_ID = c.interstitial;
    settings.REWARD_ANDROID_ID = c.reward;
    Build(settings);
    EXPECT_FALSE(AdsScript::Exists());  // published when it first runs
    Frames(1);
    ASSERT_TRUE(AdsScript::Exists());
    EXPECT_EQ(AdsScript::Instance(), ads);
    EXPECT_TRUE(provider->pauseOnBackground());
    auto orTest = [](const std::string& id, const char* test) { return id.empty() ? std::string(test) : id; };
    EXPECT_EQ(provider->appId(), orTest(c.app, AdsProvider::kTestAppId));
    const auto& r = provider->records();
    ASSERT_EQ(Formats(), (std::vector<std::string>{"app", "banner", "rewarded video", "interstitial"}));
    EXPECT_EQ(r[1].adUnitId, orTest(c.banner, AdsProvider::kTestBannerId));
    EXPECT_EQ(r[2].adUnitId, orTest(c.reward, AdsProvider::kTestRewardedVideoId));
    EXPECT_EQ(r[3].adUnitId, orTest(c.interstitial, AdsProvider::kTestInterstitialId));
    const AdRequest full = ads->CreateAdRequest();
    EXPECT_EQ(full.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(full.keywords, std::vector<std::string>{"game"});
    // Nothing about the player is known, so nothing is claimed.
    EXPECT_EQ(full.gender, std::nullopt);
    EXPECT_EQ(full.birthday, std::nullopt);
    EXPECT_EQ(full.tagForChildDirectedTreatment, false);
    EXPECT_EQ(full.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    EXPECT_EQ(r[1].request, full);
    EXPECT_EQ(r[3].request, full);
    EXPECT_EQ(r[2].request, AdRequest{});  // the video's request is a plain one
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsStartUp,
                         ::testing::Values(IdsCase{"EmptyIdsAreTestIds", "", "", "", ""},
                                           IdsCase{"GivenIds", "app-7", "banner-7", "interstitial-7", "reward-7"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, TheBannerShowsOrHidesAsAuthored) {
    AdsSettings settings = Settings();
    settings.showBanner = false;
    BuildLoaded(settings);
    EXPECT_FALSE(provider->BannerOnScreen());
    ads->VisbileBanner(true);
    EXPECT_TRUE(provider->BannerOnScreen());
    EXPECT_TRUE(provider->views.banner->activeInHierarchy());
    ads->VisbileBanner(false);
    EXPECT_FALSE(provider->views.banner->activeInHierarchy());
}

// A video closed early leaves its action unpaid; the next call replaces it, and only that one runs.
TEST_F(AdsFixture, TwoRewardedRequestsBeforeARewardRunOnlyTheLast) {
    BuildLoaded();
    int first = 0, second = 0;
    ads->ShowRewardBasedVideo([&] { ++first; });
    ASSERT_EQ(Script("wait 2\ntap AdClose\ntap AdCloseAnyway\nwait 1\n").status, 0);
    ads->ShowRewardBasedVideo([&] { ++second; });
    ASSERT_EQ(Script("wait 15.1\ntap AdClose\nwait 2\n").status, 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The reward and the close both ask for the next video; the action still runs once, on a later
// frame tick than the reward's event.
TEST_F(AdsFixture, ARewardRunsItsActionExactlyOnceOnALaterTick) {
    BuildLoaded();
    int paid = 0, paidWhenRewarded = -1;
    ads->rewardBasedVideo->OnAdRewarded.AddListener([&](const Reward&) { paidWhenRewarded = paid; });
    ads->ShowRewardBasedVideo([&] { ++paid; });
    ASSERT_EQ(Script("wait 15.1\ntap AdClose\nwait 3\n").status, 0);
    EXPECT_EQ(paidWhenRewarded, 0);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ads->isUpdate);
    EXPECT_FALSE(ads->rewardVideoAction);
    EXPECT_TRUE(engine::Log::Contains("HandleRewardBasedVideoRewarded"));
}

// An action that shows the next video stores that video's action: it was wiped when the action was
// cleared only after it had run.
TEST_F(AdsFixture, AnActionMayStoreTheNextVideosAction) {
    BuildLoaded();
    int first = 0, second = 0;
    ads->ShowRewardBasedVideo([&] {
        ++first;
        ads->ShowRewardBasedVideo([&] { ++second; });
    });
    ads->RequestRewardBasedVideo();  // the next video loads while this one plays
    ASSERT_EQ(Script("wait 15.1\ntap AdClose\nwait 0.1\n").status, 0);
    EXPECT_EQ(first, 1);
    ASSERT_TRUE(provider->IsShowingFullScreen());  // the action's own video
    EXPECT_TRUE(ads->rewardVideoAction);
    ASSERT_EQ(Script("wait 15.1\ntap AdClose\nwait 0.5\n").status, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The panel's video went straight to the provider, and its reward paid whatever action an earlier,
// forfeited video had left behind.
TEST_F(AdsFixture, TheDeveloperPanelsVideoNeverPaysAForfeitedAction) {
    AdsSettings settings = Settings();
    settings.showGUI = true;
    BuildLoaded(settings);
    int forfeited = 0;
    ads->ShowRewardBasedVideo([&] { ++forfeited; });
    const ScriptResult r = Script(
        "wait 1\ntap AdClose\ntap AdCloseAnyway\nwait 1\n"
        "tap AdsShowRewardedVideo\nwait 15.1\ntap AdClose\nwait 0.5\n"
        "expect text AdsRewards \"Rewarded: 1\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(forfeited, 0);
    EXPECT_EQ(ads->developerRewards, 1);
}

// Showing an interstitial asks for the next at once; the one on screen used to be dropped by that
// request, and with it its closed event.
TEST_F(AdsFixture, AReRequestKeepsTheShowingInterstitialUntilItCloses) {
    BuildLoaded();
    ads->ShowInterstitial();
    ads->RequestInterstitial();  // once more, as the developer panel can
    EXPECT_EQ(ads->showingInterstitialCount(), 1u);
    ASSERT_EQ(Script("wait 5.1\ntap AdClose\nwait 0.5\n").status, 0);
    EXPECT_TRUE(engine::Log::Contains("HandleInterstitialOpened event received"));
    EXPECT_TRUE(engine::Log::Contains("HandleInterstitialClosed event received"));
    EXPECT_EQ(ads->showingInterstitialCount(), 0u);
    EXPECT_TRUE(ads->interstitial->IsLoaded());
}

TEST_F(AdsFixture, WithNoFillTheCallsDoNothingAndSayWhy) {
    HouseAdsAnswer::SetCommandLine("nofill");
    BuildLoaded();
    int paid = 0;
    ads->ShowRewardBasedVideo([&] { ++paid; });
    ads->ShowInterstitial();
    Seconds(16);
    EXPECT_FALSE(provider->IsShowingFullScreen());
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(ads->rewardVideoAction);
    EXPECT_TRUE(engine::Log::Contains("Interstitial is not ready yet"));
}

// Without a provider the service is still there for its callers, and every call is a no-op.
TEST_F(AdsFixture, WithoutAProviderEveryCallIsANoOp) {
    AllowLog("[AdsScript] There is no ads provider");
    ads = scene->CreateObject("AdsScript")->AddComponent<AdsScript>();
    Frames(1);
    ASSERT_TRUE(AdsScript::Exists());
    EXPECT_EQ(AdsScript::Instance(), ads);
    int paid = 0;
    ads->ShowRewardBasedVideo([&] { ++paid; });
    ads->ShowInterstitial();
    ads->VisbileBanner(true);
    ads->RequestVideo();
    Frames(2);
    EXPECT_FALSE(ads->CheckRewardBasedVideo());
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(engine::Log::Contains("Interstitial is not ready yet"));
}

// The banner belongs to its scene's provider: the next scene's service asks for its own.
TEST_F(AdsFixture, TheBannerGoesWithItsScene) {
    BuildLoaded();
    EXPECT_TRUE(AdsScript::bannerView);
    runner.reset();
    scene.reset();
    EXPECT_FALSE(AdsScript::Exists());
    EXPECT_FALSE(AdsScript::bannerView);
    EXPECT_EQ(AdsProvider::Current(), nullptr);
    scene = std::make_unique<engine::Scene>();
    runner = std::make_unique<engine::HeadlessRunner>(*scene);
    BuildLoaded();
    EXPECT_TRUE(provider->BannerOnScreen());
}

}  // namespace
