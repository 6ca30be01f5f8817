#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "platform/AdsProvider.h"
#include "platform/InterstitialPacing.h"
#include "ui/SingletonComponent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The game's wrapper of the ads provider: one banner, one interstitial and the rewarded video, each
// kept loaded. A build without ads has none: callers check `Exists()` and carry on quietly. It is
// published once it has first run, a frame after creation, with the provider set up. A reward only
// sets a flag in the provider's event; the caller's action runs on a later frame tick.
class AdsScript : public SingletonComponent<AdsScript> {
public:
    ENGINE_COMPONENT(AdsScript)
    // Outlives a reload of the scene's wrapper on the platform; here it goes with its scene.
    static std::unique_ptr<BannerView> bannerView;

    std::unique_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo;
    float deltaTime = 0;
    AdPosition bannerPosition = AdPosition::Bottom;

    // Ad ids, settings supplied with the build; empty ones are replaced by the provider's test ids.
    std::string APP_ANDROID_ID;
    std::string BANNER_ANDROID_ID;
    std::string INTERSTITIAL_ANDROID_ID;
    std::string REWARD_ANDROID_ID;
    // Not read by this build.
    std::string APP_IOS_ID;
    std::string BANNER_IOS_ID;
    std::string INTERSTITIAL_IOS_ID;
    std::string REWARD_IOS_ID;

    bool showGUI = false;
    bool showBanner = true;

    std::function<void()> rewardVideoAction;
    bool isUpdate = false;

    // The developer panel the scene builds (shown while showGUI is set) and its labels.
    engine::Ref<engine::GameObject> guiPanel;
    engine::Ref<engine::Text> fpsText;
    engine::Ref<engine::Text> rewardsText;
    int developerRewards = 0;  // rewards the panel's own videos have paid

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // When a win may be followed by an interstitial (settings in config/ads.json).
    InterstitialPacing pacing;

    // Shows the interstitial if one is loaded, and asks for the next one at once.
    void ShowInterstitial();
    // A won level's popup was left (on its next-level button): counts the win and shows an
    // interstitial when the pacing allows one and one is loaded. Whether one was shown.
    bool ShowInterstitialAfterWin(int levelWon, double saveAgeSeconds);
    // An interstitial or a rewarded video is on screen.
    bool FullScreenAdShowing() const { return !showingInterstitials_.empty() || videoShowing_; }
    // Shows the rewarded video if one is loaded; `action` runs once the player has earned the reward.
    // With none loaded nothing happens at all: the caller goes on with its own flow.
    void ShowRewardBasedVideo(std::function<void()> action);
    bool CheckRewardBasedVideo() const;
    void VisbileBanner(bool visible);

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RequestVideo();
    AdRequest CreateAdRequest() const;

    // Shown interstitials still on screen: each is kept until its closed event.
    std::size_t showingInterstitialCount() const { return showingInterstitials_.size(); }

    // The developer panel's buttons.
    void OnEventRequestBanner();
    void OnEventDestroyBanner();
    void OnEventRequestInterstitial();
    void OnEventShowInterstitial();
    void OnEventDestroyInterstitial();
    void OnEventRequestRewardedVideo();
    void OnEventShowRewardedVideo();

protected:
    bool RegistersOnCreate() const override { return false; }

private:
    void SubscribeBanner(BannerView& banner);
    void SubscribeInterstitial(InterstitialAd& ad);
    void RetireClosedInterstitials();
    void RefreshPanel();

    std::vector<std::unique_ptr<InterstitialAd>> showingInterstitials_;
    std::vector<const InterstitialAd*> closedInterstitials_;
    std::size_t rewardedListener_ = 0, closedListener_ = 0;
    bool videoShowing_ = false;
};
