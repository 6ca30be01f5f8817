/*
 * Keeps a banner, an interstitial and a rewarded video requested from the current ads provider and
 * shows them when the game asks. Start subscribes to the rewarded video and requests all three;
 * with no provider it requests nothing, and the show calls find no ad loaded. The reward's action
 * and the release of closed interstitials are left to Update, so neither runs inside a provider's
 * event. The pacing object is told about wins and full-screen ads, and decides whether a win may
 * be followed by an interstitial.
 */
#include "platform/AdsScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "text/Texts.h"

// One banner for all instances of the wrapper: Start requests one only while this is empty, and
// OnDestroy empties it again.
std::unique_ptr<BannerView> AdsScript::bannerView;

namespace {

std::string OrTest(const std::string& id, const char* test) { return id.empty() ? std::string(test) : id; }

// Handlers hold a weak link: an ad can outlive the wrapper that subscribed to it.
template <class Fn>
auto Guarded(AdsScript* script, Fn fn) {
    // The link is resolved on each call, so a handler that fires after the script has gone does
    // nothing. The event's own arguments follow the script reference into `fn`.
    return [self = engine::Ref<AdsScript>(script), fn](auto&&... args) {
        if (AdsScript* s = self.get()) fn(*s, args...);
    };
}

void Print(const std::string& line) { engine::Log::Info(line); }

}  // namespace

void AdsScript::Start() {
    AdsProvider* sdk = AdsProvider::Current();
    if (!sdk) {
        engine::Log::Warning("[AdsScript] There is no ads provider; no ads are shown.");
    } else {
        sdk->SetiOSAppPauseOnBackground(true);
        // Initialised before any ad is requested from the provider, with the test id standing in
        // for an empty setting.
        sdk->Initialize(OrTest(APP_ANDROID_ID, AdsProvider::kTestAppId));
        rewardBasedVideo = sdk->RewardBasedVideo();
        // The video is shared with the provider and can outlive this script, so both listener ids
        // are kept for OnDestroy to unsubscribe.
        closedListener_ = rewardBasedVideo->OnAdClosed.AddListener(Guarded(this, [](AdsScript& s) {
            // No interstitial comes straight after a video the player has just sat through.
            s.videoShowing_ = false;
            s.pacing.FullScreenAdSeen(engine::Time::unscaledTime());
            s.RequestRewardBasedVideo();
        }));
        rewardedListener_ = rewardBasedVideo->OnAdRewarded.AddListener(Guarded(this, [](AdsScript& s, const Reward&) {
            Print("HandleRewardBasedVideoRewarded");
            s.isUpdate = true;
            s.RequestRewardBasedVideo();
        }));
        // A banner that already exists is kept, with only its visibility brought in line with
        // `showBanner`.
        if (!bannerView) RequestBanner();
        VisbileBanner(showBanner);
        RequestRewardBasedVideo();
        RequestInterstitial();
    }
    Publish();
    RefreshPanel();
}

// The listeners come off in any case, but the shared banner is torn down only when Withdraw()
// returns true; otherwise it is left as it is.
void AdsScript::OnDestroy() {
    if (rewardBasedVideo) {
        rewardBasedVideo->OnAdClosed.RemoveListener(closedListener_);
        rewardBasedVideo->OnAdRewarded.RemoveListener(rewardedListener_);
    }
    if (!Withdraw()) return;
    // The banner belongs to this scene's provider; a later scene asks for its own.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void AdsScript::Update() {
    // A running average that closes a tenth of the gap each frame: at 0.020 s, one frame of 0.030
    // s moves it to 0.021 s, so the panel goes from 50 to 48 frames per second instead of jumping
    // to 33.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (isUpdate) {
        // Taken before it runs: the action may well store the next video's action.
        isUpdate = false;
        std::function<void()> action = std::move(rewardVideoAction);
        // A moved-from std::function may hold anything, so it is emptied explicitly. This has to
        // come before the call, or it would wipe an action stored by the one now running.
        rewardVideoAction = nullptr;
        if (action) action();
    }
    RetireClosedInterstitials();
    RefreshPanel();
}

void AdsScript::RefreshPanel() {
    engine::GameObject* panel = guiPanel.get();
    if (!panel) return;
    // The panel follows `showGUI` each tick, and SetActive is called only on a change.
    if (panel->activeSelf() != showGUI) panel->SetActive(showGUI);
    if (!showGUI) return;
    if (engine::Text* fps = fpsText.get())
        fps->text =
            Texts::Format("ads.dev.fps", {{"n", std::to_string(deltaTime > 0 ? std::lround(1.0f / deltaTime) : 0L)}});
    if (engine::Text* rewards = rewardsText.get()) rewards->text = Texts::Format("ads.dev.rewarded", {{"n", std::to_string(developerRewards)}});
}

// ---- requests -----------------------------------------------------------------------------------

AdRequest AdsScript::CreateAdRequest() const {
    AdRequest request;
    request.testDevices = {AdRequest::kTestDeviceSimulator, "0123456789ABCDEF0123456789ABCDEF"};
    request.keywords = {"game"};
    // Nothing about the player is known, so nothing is claimed: no gender, no birthday.
    request.tagForChildDirectedTreatment = false;
    request.extras["color_bg"] = "9B30FF";
    return request;
}

void AdsScript::RequestBanner() {
    AdsProvider* sdk = AdsProvider::Current();
    if (!sdk) return;
    const std::string unit = OrTest(BANNER_ANDROID_ID, AdsProvider::kTestBannerId);
    // The old banner is taken off the screen and released before the new one is created.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    bannerPosition = AdPosition::Bottom;
    bannerView = sdk->CreateBannerView(unit, AdSize::Banner(), bannerPosition);
    // Subscribed before loading, so no event of the load can be missed.
    SubscribeBanner(*bannerView);
    bannerView->LoadAd(CreateAdRequest());
}

void AdsScript::RequestInterstitial() {
    AdsProvider* sdk = AdsProvider::Current();
    if (!sdk) return;
    const std::string unit = OrTest(INTERSTITIAL_ANDROID_ID, AdsProvider::kTestInterstitialId);
    // The one being replaced is either spent and kept in showingInterstitials_ or never shown.
    if (interstitial) interstitial->Destroy();
    interstitial = sdk->CreateInterstitialAd(unit);
    SubscribeInterstitial(*interstitial);
    interstitial->LoadAd(CreateAdRequest());
}

void AdsScript::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    // The rewarded video goes out with a default request, without the test devices, keywords and
    // extras of CreateAdRequest, and names its ad unit on each load.
    rewardBasedVideo->LoadAd(AdRequest{}, OrTest(REWARD_ANDROID_ID, AdsProvider::kTestRewardedVideoId));
}

// Renews the interstitial as well as the video.
void AdsScript::RequestVideo() {
    RequestRewardBasedVideo();
    RequestInterstitial();
}

// These handlers only log and capture nothing, so unlike the interstitial's closed handler they
// need no guard.
void AdsScript::SubscribeBanner(BannerView& banner) {
    banner.OnAdLoaded.AddListener([] { Print("HandleAdLoaded event received"); });
    banner.OnAdFailedToLoad.AddListener([](const AdFailedToLoadEventArgs& e) {
        Print("HandleFailedToReceiveAd event received with message: " + e.Message);
    });
    banner.OnAdOpening.AddListener([] { Print("HandleAdOpened event received"); });
    banner.OnAdClosed.AddListener([] { Print("HandleAdClosed event received"); });
    banner.OnAdLeavingApplication.AddListener([] { Print("HandleAdLeftApplication event received"); });
}

void AdsScript::SubscribeInterstitial(InterstitialAd& ad) {
    // Serves only as an identity: the address is compared in RetireClosedInterstitials and never
    // dereferenced.
    const InterstitialAd* which = &ad;
    ad.OnAdLoaded.AddListener([] { Print("HandleInterstitialLoaded event received"); });
    ad.OnAdFailedToLoad.AddListener([](const AdFailedToLoadEventArgs& e) {
        Print("HandleInterstitialFailedToLoad event received with message: " + e.Message);
    });
    ad.OnAdOpening.AddListener([] { Print("HandleInterstitialOpened event received"); });
    ad.OnAdClosed.AddListener(Guarded(this, [which](AdsScript& s) {
        Print("HandleInterstitialClosed event received");
        s.pacing.FullScreenAdSeen(engine::Time::unscaledTime());
        s.closedInterstitials_.push_back(which);  // released on the next tick, outside its own event
    }));
    ad.OnAdLeavingApplication.AddListener([] { Print("HandleInterstitialLeftApplication event received"); });
}

// Destroys the shown interstitials whose closed event has arrived. A noted ad is still owned here
// until this runs, so no new ad can take its address meanwhile; clearing the notes afterwards
// keeps a later ad at that address from being taken for a closed one.
void AdsScript::RetireClosedInterstitials() {
    if (closedInterstitials_.empty()) return;
    std::erase_if(showingInterstitials_, [&](const std::unique_ptr<InterstitialAd>& ad) {
        return std::find(closedInterstitials_.begin(), closedInterstitials_.end(), ad.get()) !=
               closedInterstitials_.end();
    });
    closedInterstitials_.clear();
}

// ---- what the game calls ------------------------------------------------------------------------

void AdsScript::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        // Still on screen: kept, with its events, until it closes.
        showingInterstitials_.push_back(std::move(interstitial));
        // The move left `interstitial` null, so this request destroys nothing and simply fills it
        // with the next ad.
        RequestInterstitial();
    } else {
        Print("Interstitial is not ready yet");
    }
}

bool AdsScript::ShowInterstitialAfterWin(int levelWon, double saveAgeSeconds) {
    // Counted before any check, so a win still counts towards the pacing when no interstitial
    // follows it.
    pacing.CountWin();
    const double now = engine::Time::unscaledTime();
    if (FullScreenAdShowing() || !pacing.Due(levelWon, saveAgeSeconds, now)) return false;
    if (!interstitial || !interstitial->IsLoaded()) {
        Print("Interstitial is not ready yet");
        return false;
    }
    // Recorded only once an ad is known to be loaded; a win that finds none does not use up the
    // pacing's turn.
    pacing.InterstitialShown(now);
    engine::Log::Info("[AdsScript] An interstitial after the win of level " + std::to_string(levelWon) + ".");
    ShowInterstitial();
    return true;
}

// A refused call returns before touching `rewardVideoAction`. An action whose video was closed
// without a reward stays stored but unrun, since only the rewarded event sets `isUpdate`, until
// the next shown video replaces it.
void AdsScript::ShowRewardBasedVideo(std::function<void()> action) {
    if (!CheckRewardBasedVideo()) return;
    rewardVideoAction = std::move(action);
    // Set here and not in an opening event, so FullScreenAdShowing() is true as soon as the video
    // is asked for; the closed event clears it.
    videoShowing_ = true;
    pacing.FullScreenAdSeen(engine::Time::unscaledTime());
    rewardBasedVideo->Show();
}

bool AdsScript::CheckRewardBasedVideo() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdsScript::VisbileBanner(bool visible) {
    if (!bannerView) return;
    if (visible) bannerView->Show();
    else bannerView->Hide();
}

// ---- the developer panel ------------------------------------------------------------------------

void AdsScript::OnEventRequestBanner() { RequestBanner(); }

// The destroyed object stays in place, where later show and hide calls have no effect, until
// RequestBanner replaces it.
void AdsScript::OnEventDestroyBanner() {
    if (bannerView) bannerView->Destroy();
}

void AdsScript::OnEventRequestInterstitial() { RequestInterstitial(); }
void AdsScript::OnEventShowInterstitial() { ShowInterstitial(); }

// The pointer is kept here too; RequestInterstitial puts a fresh ad in its place.
void AdsScript::OnEventDestroyInterstitial() {
    if (interstitial) interstitial->Destroy();
}

void AdsScript::OnEventRequestRewardedVideo() { RequestRewardBasedVideo(); }

void AdsScript::OnEventShowRewardedVideo() {
    // Through the game's own call, so an earlier caller's forfeited action is replaced, never paid.
    ShowRewardBasedVideo(Guarded(this, [](AdsScript& s) {
        ++s.developerRewards;
        Print("[AdsScript] The developer panel's rewarded video paid its reward.");
    }));
}
