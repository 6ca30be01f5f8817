#pragma once
#include <memory>
#include <string>

#include "platform/BannerView.h"
#include "platform/InterstitialAd.h"
#include "platform/RewardBasedVideoAd.h"

// The advertising platform as the game sees it, in the shape of an ads SDK: initialise with the
// app's id, then create banners and interstitials and load the one rewarded video. Every ad answers
// through its events.
class AdsProvider {
public:
    // Ids that always get test ads, for builds that are not given real ones.
    static constexpr const char* kTestAppId = "house-test-app";
    static constexpr const char* kTestBannerId = "house-test-banner";
    static constexpr const char* kTestInterstitialId = "house-test-interstitial";
    static constexpr const char* kTestRewardedVideoId = "house-test-rewarded-video";

    virtual ~AdsProvider() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // Whether the app is paused while a full-screen ad covers it on iOS.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    // Shared, so a caller that keeps it never holds a dangling video: once its provider is gone it
    // loads and shows nothing.
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;

    // The provider the game talks to; null when the platform has none.
    static AdsProvider* Current();
    static void SetCurrent(AdsProvider* provider);
};
