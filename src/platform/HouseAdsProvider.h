#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "platform/AdsProvider.h"
#include "ui/MonoHandler.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// How the house provider answers a load: with an ad, with no fill, or as if the device were offline,
// after a delay.
struct HouseAdsAnswer {
    enum class Fill { Fill, NoFill, Offline };
    Fill fill = Fill::Fill;
    float loadSeconds = 0.5f;

    static constexpr float kMaxLoadSeconds = 600;
    // "fill", "nofill", "offline" (each after `normalLoadSeconds`) or "slow=S" (fill after S seconds).
    static std::optional<HouseAdsAnswer> Parse(std::string_view text, float normalLoadSeconds, std::string* why);
    // What --ads asked for (checked with Parse); it takes the place of the settings' answer in every
    // provider built after.
    static void SetCommandLine(std::optional<std::string> text);
    static const std::optional<std::string>& CommandLine();
};

// What a house ad promotes: one of the game's own packs.
struct HouseAdCreative {
    std::string packName;
    int packNumber = 0;  // 1-based, as the level list shows it
    int levels = 10;
    std::string link;
};

// The desktop's ads provider. It touches no network: loads complete on the frame loop after the
// answer's delay, full-screen ads are drawn with the game's own UI and promote the game's packs, with
// a countdown in unscaled time and a close button, and the banner is a strip at the bottom of the
// screen. Every request is recorded. Events are queued and raised on the next frame tick, never
// inside the call that caused them.
class HouseAdsProvider : public MonoHandler, public AdsProvider {
public:
    ENGINE_COMPONENT(HouseAdsProvider)
    struct Slot;

    enum class Format { Banner, Interstitial, RewardedVideo };

    // One load asked of the provider, or the initialisation.
    struct Record {
        long number = 0;
        std::string format;  // "app", "banner", "interstitial", "rewarded video"
        std::string adUnitId;
        AdRequest request;
        double time = 0;     // unscaled seconds since start
        std::string result;  // "initialised", "loading", "loaded", "no fill: ...", "replaced", ...
    };
    static constexpr std::size_t kMaxRecords = 1000;

    // The widgets the scene builds for it, under its own object (kept last of its parent, so over the
    // game). The overlay covers the whole screen; both start inactive.
    struct Views {
        engine::Ref<engine::GameObject> overlay;
        engine::Ref<engine::Text> countdown, title, titleShadow, subtitle, body;
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Image> progress;  // filled as the countdown runs
        std::vector<engine::Ref<engine::GameObject>> tiles;  // the pack's word, one letter a tile
        engine::Ref<engine::GameObject> confirm;  // "Close the video and lose the reward?"
        engine::Ref<engine::GameObject> banner;
        engine::Ref<engine::Text> bannerTitle, bannerBody, bannerLetter;
    };

    HouseAdsAnswer answer;
    float rewardedVideoSeconds = 15;  // watched this long, a rewarded video pays
    float interstitialSeconds = 5;    // an interstitial can be closed after this long
    std::vector<HouseAdCreative> creatives;
    Views views;

    HouseAdsProvider();
    ~HouseAdsProvider() override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // AdsProvider
    void Initialize(const std::string& appId) override;
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;


    // The overlay's and the banner's buttons, and the back key while a full-screen ad shows. Closing
    // a rewarded video before its countdown ends asks first.
    void OnEventClose();
    // The question's answers: close and lose the reward, or watch on.
    void OnEventCloseAnyway();
    void OnEventKeepWatching();
    bool AskingToClose() const;
    void OnEventLink();
    void OnEventBanner();

    bool IsShowingFullScreen() const;
    // Seconds until the showing ad's countdown ends (0 once it has, or when nothing shows).
    float CountdownLeft() const;
    bool BannerOnScreen() const;
    const std::string& appId() const { return appId_; }
    bool pauseOnBackground() const { return pauseOnBackground_; }
    const std::deque<Record>& records() const { return records_; }
    long requestCount() const { return nextRecord_ - 1; }
    static engine::OrderedJson ToJson(const Record& record);

    // Used by the ads it hands out.
    void Load(const std::shared_ptr<Slot>& slot, const AdRequest& request);
    void Show(const std::shared_ptr<Slot>& slot);
    void BannerChanged();
    void Discard(Slot& slot);

private:
    enum class EventKind { Loaded, Failed, Opening, Closed, LeftApplication, Rewarded };
    struct PendingEvent {
        std::weak_ptr<Slot> slot;
        EventKind kind;
        std::string message;
    };

    std::shared_ptr<Slot> MakeSlot(Format format, const std::string& adUnitId);
    Record* FindRecord(long number);
    long Remember(std::string format, const std::string& adUnitId, const AdRequest& request, std::string result);
    void Post(const std::shared_ptr<Slot>& slot, EventKind kind, std::string message = {});
    void CompleteLoads();
    void DeliverEvents();
    void Present(const Slot& slot);
    void PresentBanner();
    void RefreshCountdown();
    void HideOverlay();
    void OpenLink(int creative);
    void OnBackKey();
    const HouseAdCreative& Creative(int index) const;

    std::string appId_;
    bool pauseOnBackground_ = false;
    std::vector<std::weak_ptr<Slot>> slots_;
    std::vector<PendingEvent> queue_;
    std::deque<Record> records_;
    long nextRecord_ = 1;
    int nextCreative_ = 0;
    std::shared_ptr<RewardBasedVideoAd> rewardedVideo_;
    std::weak_ptr<Slot> showing_;
    bool overlayOpen_ = false;
    Format showingFormat_ = Format::Interstitial;
    int showingCreative_ = -1;
    double showingEnds_ = 0;
    float showingSeconds_ = 0;
    std::weak_ptr<Slot> banner_;
    std::size_t backKeyListener_ = 0;
};
