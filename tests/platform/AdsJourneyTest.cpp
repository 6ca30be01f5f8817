#include <gtest/gtest.h>

#include <string>

#include <sstream>

#include "engine/core/Log.h"
#include "platform/AdsScript.h"
#include "platform/HouseAdsProvider.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "tools/Autoplay.h"

namespace {

// The whole game with the ads as they ship, driven as a player would.
class AdsJourney : public GameFixture {
protected:
    void TearDown() override {
        HouseAdsAnswer::SetCommandLine(std::nullopt);
        GameFixture::TearDown();
    }
    void Start(const char* ads) {
        HouseAdsAnswer::SetCommandLine(ads);
        Boot();
        CloseStartPopups();  // the first start's gift
        const ScriptResult r = Run("tap Play\nwait 2.5\n");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }
};

// With ads filled, a caller's video is shown, waited out and closed; its action runs once and the
// game carries on under it.
TEST_F(AdsJourney, AFilledVideoPaysItsCallerOnceAndTheGameGoesOn) {
    Start("fill");
    ASSERT_TRUE(AdsScript::Exists());
    int paid = 0;
    AdsScript::Instance()->ShowRewardBasedVideo([&] { ++paid; });
    ScriptResult r = Run("wait 1\nkey back\nwait 0.3\nexpect screen game\n");  // the ad keeps the back key
    ASSERT_EQ(r.status, 0) << r.err;
    r = Run("wait 15\ntap AdClose\nwait 1\nexpect screen game\nspell COW\nwait 1.5\nexpect text HintPanel \"C O W\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(paid, 1);
}

// With no fill the same call does nothing: no ad covers the board and play goes on.
TEST_F(AdsJourney, WithNoFillTheCallDoesNothingAndPlayGoesOn) {
    Start("nofill");
    int paid = 0;
    AdsScript::Instance()->ShowRewardBasedVideo([&] { ++paid; });
    AdsScript::Instance()->ShowInterstitial();
    const ScriptResult r = Run("wait 0.5\nspell COW\nwait 1.5\nexpect text HintPanel \"C O W\"\nexpect no-popup\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(paid, 0);
}

// An interstitial over the game screen: its close button, once it is there, returns to the game.
TEST_F(AdsJourney, AnInterstitialsCloseButtonReturnsToTheGame) {
    Start("fill");
    AdsScript::Instance()->ShowInterstitial();
    ScriptResult r = Run("wait 0.5\nspell COW\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the board is covered by Canvas/Ads/AdOverlay"), std::string::npos) << r.err;
    r = Run("wait 5\ntap AdClose\nwait 0.5\nexpect screen game\nspell COW\n");
    ASSERT_EQ(r.status, 0) << r.err;
}

// The demo player waits out an ad that covers the game and closes it with its button.
TEST_F(AdsJourney, AutoplayClosesAFullScreenAdAsAPlayerWould) {
    HouseAdsAnswer::SetCommandLine("fill");
    Boot();
    CloseStartPopups();
    Seconds(1);
    AdsScript::Instance()->ShowInterstitial();
    std::ostringstream out;
    EXPECT_EQ(RunAutoplay(*scene, 1, true, out), 0) << out.str();
    EXPECT_TRUE(engine::Log::Contains("HandleInterstitialClosed event received"));
    EXPECT_NE(out.str().find("\"levels_won\":1"), std::string::npos) << out.str();
}

}  // namespace
