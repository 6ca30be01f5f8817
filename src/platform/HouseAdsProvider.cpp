/*
 * Plays the part of an ad network inside the game, drawing its own creatives on views in the
 * scene. Each ad object shares a slot of state with the provider, which holds it only weakly, so
 * an ad's life is decided by whoever owns the ad object. Load merely sets a due time; Update then
 * answers due loads, refreshes the countdown of an open full-screen ad and delivers the queued
 * events. Events are never raised from within the call that causes them. One full-screen ad can be
 * open at a time, and its close, link and back-key handlers post the events that follow.
 */
#include "platform/HouseAdsProvider.h"

#include <cmath>
#include <cstdlib>

#include "engine/backend/UrlOpener.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "text/Texts.h"

// The state of one ad, owned by its ad object and seen by the provider through weak pointers, so
// it expires with the ad. `due` is in unscaled time, `record` is the number of the latest
// request's log entry, and a `creative` of -1 selects the fallback.
struct HouseAdsProvider::Slot {
    Format format = Format::Banner;
    std::string adUnitId;
    AdEvents* events = nullptr;           // the ad's own events; null once it is gone
    RewardBasedVideoAd* video = nullptr;  // the same object, for the reward
    bool loading = false;
    double due = 0;
    long record = 0;
    bool loaded = false;
    bool showing = false;
    bool visible = true;  // banners show once loaded unless hidden
    bool destroyed = false;
    int creative = -1;
};

namespace {

using Slot = HouseAdsProvider::Slot;
using Format = HouseAdsProvider::Format;

const char* FormatName(Format f) {
    switch (f) {
        case Format::Banner: return "banner";
        case Format::Interstitial: return "interstitial";
        case Format::RewardedVideo: return "rewarded video";
    }
    return "";
}

constexpr const char* kNoFillMessage = "No fill: there is no ad for this request";
constexpr const char* kOfflineMessage = "Network error: the device is offline";

std::optional<std::string>& CommandLineAnswer() {
    // A local static, built on first use, so it is ready even for a caller that runs during static
    // initialisation.
    static std::optional<std::string> answer;
    return answer;
}

// The ads handed out hold their state in a slot the provider also sees; a provider that has gone
// leaves them loading and showing nothing.
class HouseBannerView final : public BannerView {
public:
    HouseBannerView(std::shared_ptr<Slot> slot, HouseAdsProvider* provider) : slot_(std::move(slot)), provider_(provider) {
        slot_->events = this;
    }
    ~HouseBannerView() override {
        // Destroy comes first so that a pending load is cancelled and the strip updated. Clearing
        // `events` then keeps DeliverEvents, which may still hold the slot, from reaching an ad
        // that is gone.
        Destroy();
        slot_->events = nullptr;
    }
    void LoadAd(const AdRequest& request) override {
        if (HouseAdsProvider* p = provider_.get()) p->Load(slot_, request);
    }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void Destroy() override {
        // A repeated Destroy, including the destructor's after an explicit one, ends here.
        if (slot_->destroyed) return;
        if (HouseAdsProvider* p = provider_.get()) p->Discard(*slot_);
        else slot_->destroyed = true;
    }

private:
    void SetVisible(bool visible) {
        // Kept in the slot even before anything is loaded, so a banner hidden while loading stays
        // hidden when its ad arrives.
        slot_->visible = visible;
        if (HouseAdsProvider* p = provider_.get()) p->BannerChanged();
    }
    std::shared_ptr<Slot> slot_;
    engine::Ref<HouseAdsProvider> provider_;
};

class HouseInterstitialAd final : public InterstitialAd {
public:
    HouseInterstitialAd(std::shared_ptr<Slot> slot, HouseAdsProvider* provider)
        : slot_(std::move(slot)), provider_(provider) {
        slot_->events = this;
    }
    ~HouseInterstitialAd() override {
        Destroy();
        slot_->events = nullptr;
    }
    void LoadAd(const AdRequest& request) override {
        if (HouseAdsProvider* p = provider_.get()) p->Load(slot_, request);
    }
    // Without its provider an ad reports itself as not loaded, whatever the slot says.
    bool IsLoaded() const override { return provider_ && slot_->loaded && !slot_->destroyed; }
    void Show() override {
        if (HouseAdsProvider* p = provider_.get()) p->Show(slot_);
    }
    void Destroy() override {
        if (slot_->destroyed) return;
        if (HouseAdsProvider* p = provider_.get()) p->Discard(*slot_);
        else slot_->destroyed = true;
    }

private:
    std::shared_ptr<Slot> slot_;
    engine::Ref<HouseAdsProvider> provider_;
};

// The provider's single rewarded video, shared with the game. It refers back to the provider only
// through a weak link, so the two don't keep each other alive. It has no Destroy, hence no
// `destroyed` check in IsLoaded.
class HouseRewardBasedVideoAd final : public RewardBasedVideoAd {
public:
    HouseRewardBasedVideoAd(std::shared_ptr<Slot> slot, HouseAdsProvider* provider)
        : slot_(std::move(slot)), provider_(provider) {
        slot_->events = this;
        slot_->video = this;
    }
    ~HouseRewardBasedVideoAd() override {
        slot_->events = nullptr;
        slot_->video = nullptr;
    }
    void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
        // Stored before loading, because the request's log entry takes the id from the slot.
        slot_->adUnitId = adUnitId;
        if (HouseAdsProvider* p = provider_.get()) p->Load(slot_, request);
    }
    bool IsLoaded() const override { return provider_ && slot_->loaded; }
    void Show() override {
        if (HouseAdsProvider* p = provider_.get()) p->Show(slot_);
    }

private:
    std::shared_ptr<Slot> slot_;
    engine::Ref<HouseAdsProvider> provider_;
};

// A missing date becomes JSON null, others a text such as 2001-02-03.
engine::OrderedJson DateJson(const std::optional<engine::DateTime>& d) {
    if (!d) return nullptr;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d->year, d->month, d->day);
    return text;
}

// The longest word of a pack's name that fits the tiles, in capitals: "Garden Shed" shows GARDEN.
std::vector<std::string> TileWord(const std::string& name, std::size_t tiles) {
    std::vector<std::string> best;
    std::string word;
    auto consider = [&] {
        const std::vector<std::string> letters = engine::Utf8::Letters(engine::Utf8::ToUpper(word));
        // Letters are counted after capitalising, and only a strictly longer word wins, so the
        // first of equals stays. With 5 tiles "Garden Shed" gives SHED, as GARDEN needs 6; if no
        // word fits, the result is empty.
        if (letters.size() <= tiles && letters.size() > best.size()) best = letters;
        word.clear();
    };
    // Splitting byte by byte is sound in UTF-8: a space or hyphen byte never occurs inside a
    // multi-byte letter.
    for (char c : name) {
        if (c == ' ' || c == '-') consider();
        else word += c;
    }
    // The last word has no separator after it to trigger this.
    consider();
    return best;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

// ---- the answer ---------------------------------------------------------------------------------

std::optional<HouseAdsAnswer> HouseAdsAnswer::Parse(std::string_view text, float normalLoadSeconds, std::string* why) {
    HouseAdsAnswer a;
    a.loadSeconds = normalLoadSeconds;
    if (text == "fill") return a;
    if (text == "nofill") {
        a.fill = Fill::NoFill;
        return a;
    }
    if (text == "offline") {
        a.fill = Fill::Offline;
        return a;
    }
    constexpr std::string_view kSlow = "slow=";
    if (text.substr(0, kSlow.size()) == kSlow) {
        const std::string number(text.substr(kSlow.size()));
        char* end = nullptr;
        // An empty number leaves `end` null and is refused below. "slow=2.5" is accepted as 2.5
        // seconds, while "slow=3s" stops at the "s" and falls through to the error, as do NaN and
        // values out of range.
        const float seconds = number.empty() ? -1 : std::strtof(number.c_str(), &end);
        if (end && *end == '\0' && seconds >= 0 && seconds <= kMaxLoadSeconds) {
            a.loadSeconds = seconds;
            return a;
        }
    }
    // The range is written out in the message, so it has to be changed together with
    // kMaxLoadSeconds.
    if (why) *why = "expected fill, nofill, offline or slow=SECONDS (0 to 600), not '" + std::string(text) + "'";
    return std::nullopt;
}

void HouseAdsAnswer::SetCommandLine(std::optional<std::string> text) { CommandLineAnswer() = std::move(text); }
const std::optional<std::string>& HouseAdsAnswer::CommandLine() { return CommandLineAnswer(); }

// ---- the provider -------------------------------------------------------------------------------

HouseAdsProvider::HouseAdsProvider() = default;
HouseAdsProvider::~HouseAdsProvider() = default;

// Takes over as the current provider even when another one is registered, with a warning.
// AdsScript looks for the current provider in its Start.
void HouseAdsProvider::Awake() {
    if (AdsProvider::Current() && AdsProvider::Current() != this)
        engine::Log::Warning("[HouseAdsProvider] Another ads provider was current; this one takes its place.");
    AdsProvider::SetCurrent(this);
    backKeyListener_ = engine::EventSystem::Of(scene()).onBackKey.AddListener([self = engine::Ref<HouseAdsProvider>(this)] {
        if (HouseAdsProvider* p = self.get()) p->OnBackKey();
    });
    if (engine::GameObject* o = views.overlay.get()) o->SetActive(false);
    if (engine::GameObject* b = views.banner.get()) b->SetActive(false);
}

void HouseAdsProvider::OnDestroy() {
    // Cleared only while it is still this one; a provider that has since taken over stays current.
    if (AdsProvider::Current() == this) AdsProvider::SetCurrent(nullptr);
    for (const auto& weak : slots_)
        if (auto slot = weak.lock()) slot->loading = false;
    queue_.clear();
}

void HouseAdsProvider::Initialize(const std::string& appId) {
    appId_ = appId;
    // Logged under the format "app", which ToJson recognises as an entry without request details.
    Remember("app", appId, {}, "initialised");
}

std::shared_ptr<Slot> HouseAdsProvider::MakeSlot(Format format, const std::string& adUnitId) {
    auto slot = std::make_shared<Slot>();
    slot->format = format;
    slot->adUnitId = adUnitId;
    // Slots of ads that are gone are dropped here, so the list doesn't grow with each new ad. The
    // returned pointer is the slot's only owner: the ad must hold on to it.
    std::erase_if(slots_, [](const std::weak_ptr<Slot>& w) { return w.expired(); });
    slots_.push_back(slot);
    return slot;
}

// The requested size and position are ignored; the strip's own view determines both.
std::unique_ptr<BannerView> HouseAdsProvider::CreateBannerView(const std::string& adUnitId, AdSize, AdPosition) {
    auto slot = MakeSlot(Format::Banner, adUnitId);
    banner_ = slot;  // the newest banner takes the strip
    // The new slot isn't loaded yet, so this hides the strip until its ad arrives.
    BannerChanged();
    return std::make_unique<HouseBannerView>(std::move(slot), this);
}

std::unique_ptr<InterstitialAd> HouseAdsProvider::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_unique<HouseInterstitialAd>(MakeSlot(Format::Interstitial, adUnitId), this);
}

std::shared_ptr<RewardBasedVideoAd> HouseAdsProvider::RewardBasedVideo() {
    // Created on first use and kept for the provider's lifetime, so repeated calls share its
    // listeners and loaded state. Its ad unit id is filled in by LoadAd.
    if (!rewardedVideo_) rewardedVideo_ = std::make_shared<HouseRewardBasedVideoAd>(MakeSlot(Format::RewardedVideo, ""), this);
    return rewardedVideo_;
}

long HouseAdsProvider::Remember(std::string format, const std::string& adUnitId, const AdRequest& request,
                                std::string result) {
    Record r;
    // Numbers rise by one and entries leave only at the front, so the log is always a gapless run.
    // FindRecord depends on that.
    r.number = nextRecord_++;
    r.format = std::move(format);
    r.adUnitId = adUnitId;
    r.request = request;
    r.time = engine::Time::unscaledTime();
    r.result = std::move(result);
    records_.push_back(std::move(r));
    while (records_.size() > kMaxRecords) records_.pop_front();
    return records_.back().number;
}

// Finds an entry by its distance from the oldest: with 41 at the front, number 45 is at index 4.
// An entry already dropped from the log gives null, so callers check before writing a result.
HouseAdsProvider::Record* HouseAdsProvider::FindRecord(long number) {
    if (records_.empty() || number < records_.front().number) return nullptr;
    const auto index = static_cast<std::size_t>(number - records_.front().number);
    return index < records_.size() ? &records_[index] : nullptr;
}

void HouseAdsProvider::Load(const std::shared_ptr<Slot>& slot, const AdRequest& request) {
    if (slot->destroyed) return;
    // A second request supersedes the first and restarts the wait. This happens after a watched
    // video: AdsScript loads again on the rewarded event and once more on the closed one. An ad
    // that is already loaded stays available meanwhile.
    if (slot->loading)
        if (Record* earlier = FindRecord(slot->record)) earlier->result = "replaced by a newer request";
    slot->record = Remember(FormatName(slot->format), slot->adUnitId, request, "loading");
    slot->loading = true;
    // The delay is fixed now, but whether the load is filled is read from `answer` when it
    // completes. Even a delay of zero is answered in Update, not here.
    slot->due = engine::Time::unscaledTime() + std::max(0.0f, answer.loadSeconds);
}

void HouseAdsProvider::Show(const std::shared_ptr<Slot>& slot) {
    if (slot->destroyed || !slot->loaded) {
        engine::Log::Info(std::string("[HouseAdsProvider] The ") + FormatName(slot->format) +
                          " is not loaded; nothing is shown.");
        return;
    }
    // Nothing is queued: the refused ad stays loaded and needs another Show call.
    if (overlayOpen_) {
        engine::Log::Info("[HouseAdsProvider] Another full-screen ad is showing; this one waits for its turn.");
        return;
    }
    // Showing uses the ad up; it takes another load before it can be shown again.
    slot->loaded = false;
    slot->showing = true;
    showing_ = slot;
    // Format and creative are copied because `showing_` is weak: the overlay can still count down,
    // close and open its link after the ad object has gone.
    showingFormat_ = slot->format;
    showingCreative_ = slot->creative;
    overlayOpen_ = true;
    showingSeconds_ = std::max(0.0f, slot->format == Format::RewardedVideo ? rewardedVideoSeconds : interstitialSeconds);
    showingEnds_ = engine::Time::unscaledTime() + showingSeconds_;
    Present(*slot);
    Post(slot, EventKind::Opening);
}

// Ends a slot for good: its pending load is cancelled, and DeliverEvents skips events already
// queued for it. A full-screen overlay that is already open is not closed here.
void HouseAdsProvider::Discard(Slot& slot) {
    if (slot.loading)
        if (Record* record = FindRecord(slot.record)) record->result = "cancelled: the ad was destroyed";
    slot.destroyed = true;
    slot.loading = false;
    slot.loaded = false;
    BannerChanged();
}

void HouseAdsProvider::Post(const std::shared_ptr<Slot>& slot, EventKind kind, std::string message) {
    // The queue holds the slot weakly, so a waiting event doesn't keep an ad's state alive.
    queue_.push_back({slot, kind, std::move(message)});
}

void HouseAdsProvider::Update() {
    // Loads complete before events are delivered, so an answer that falls due reaches its
    // listeners in the same Update.
    CompleteLoads();
    if (overlayOpen_) RefreshCountdown();
    DeliverEvents();
}

// Handlers don't run in this loop, since Post only queues; otherwise one that creates an ad would
// change `slots_` during the iteration.
void HouseAdsProvider::CompleteLoads() {
    const double now = engine::Time::unscaledTime();
    for (const auto& weak : slots_) {
        const auto slot = weak.lock();
        if (!slot || !slot->loading || now < slot->due) continue;
        slot->loading = false;
        Record* record = FindRecord(slot->record);
        if (answer.fill == HouseAdsAnswer::Fill::Fill) {
            slot->loaded = true;
            // Creatives take turns across all formats, and only filled loads advance them: with
            // three, the order is 0, 1, 2, 0.
            slot->creative = creatives.empty() ? -1 : nextCreative_++ % static_cast<int>(creatives.size());
            if (record) record->result = "loaded";
            Post(slot, EventKind::Loaded);
        } else {
            const char* message = answer.fill == HouseAdsAnswer::Fill::NoFill ? kNoFillMessage : kOfflineMessage;
            // A failed reload also takes away an ad that was loaded before it.
            slot->loaded = false;
            if (record) record->result = std::string("failed: ") + message;
            Post(slot, EventKind::Failed, message);
        }
        if (slot->format == Format::Banner) BannerChanged();
    }
}

void HouseAdsProvider::DeliverEvents() {
    // What the handlers post (a new load's answer, say) waits for the next frame.
    std::vector<PendingEvent> due;
    due.swap(queue_);
    for (const PendingEvent& e : due) {
        const auto slot = e.slot.lock();
        // Checked afresh for each event, because an earlier handler may have destroyed the ad.
        if (!slot || slot->destroyed || !slot->events) continue;
        // This refers into the ad object itself, so a handler must not delete its own ad while the
        // event runs. AdsScript therefore releases closed interstitials in its next tick.
        AdEvents& events = *slot->events;
        switch (e.kind) {
            case EventKind::Loaded: events.OnAdLoaded.Invoke(); break;
            case EventKind::Failed: events.OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{e.message}); break;
            case EventKind::Opening: events.OnAdOpening.Invoke(); break;
            case EventKind::Closed: events.OnAdClosed.Invoke(); break;
            case EventKind::LeftApplication: events.OnAdLeavingApplication.Invoke(); break;
            case EventKind::Rewarded:
                if (slot->video) slot->video->OnAdRewarded.Invoke(Reward{"reward", 1});
                break;
        }
    }
}

// ---- what the player sees -----------------------------------------------------------------------

const HouseAdCreative& HouseAdsProvider::Creative(int index) const {
    static const HouseAdCreative fallback{"Velmora", 1, 10, ""};
    // Covers -1 as well as an index left over from a longer list. The fallback is static, so the
    // returned reference stays valid.
    if (index < 0 || index >= static_cast<int>(creatives.size())) return fallback;
    return creatives[static_cast<std::size_t>(index)];
}

void HouseAdsProvider::Present(const Slot& slot) {
    engine::GameObject* overlay = views.overlay.get();
    // Without an overlay view nothing is drawn, yet the ad still counts as open and its countdown
    // runs.
    if (!overlay) return;
    const HouseAdCreative& c = Creative(slot.creative);
    SetText(views.title, c.packName);
    SetText(views.titleShadow, c.packName);
    SetText(views.subtitle, Texts::Format("ads.packLine", {{"pack", std::to_string(c.packNumber)},
                                                          {"levels", std::to_string(c.levels)}}));
    SetText(views.body, slot.format == Format::RewardedVideo
                            ? Texts::Get("ads.videoBody")
                            : Texts::Get("ads.promoBody"));
    const std::vector<std::string> letters = TileWord(c.packName, views.tiles.size());
    constexpr float kStep = 132;  // flat-topped hexes, three quarters of a tile apart
    for (std::size_t i = 0; i < views.tiles.size(); ++i) {
        engine::GameObject* tile = views.tiles[i].get();
        if (!tile) continue;
        const bool used = i < letters.size();
        tile->SetActive(used);
        // Leaving here also protects the next line: with no letters no tile is used, so size() - 1
        // is never computed from zero.
        if (!used) continue;
        // Centres the word around 0: six letters run from -330 to 330 in steps of 132.
        const float x = (static_cast<float>(i) - static_cast<float>(letters.size() - 1) / 2) * kStep;
        tile->rect().anchoredPosition = {x, tile->rect().anchoredPosition.y};
        if (auto* label = tile->GetComponentInChildren<engine::Text>(true)) label->text = letters[i];
    }
    overlay->SetActive(true);
    // Fills in the text, bar and close button at once, so the overlay doesn't show the previous
    // ad's values until the next Update.
    RefreshCountdown();
}

void HouseAdsProvider::RefreshCountdown() {
    const float left = CountdownLeft();
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is over.
    const int seconds = static_cast<int>(std::ceil(left));
    const bool video = showingFormat_ == Format::RewardedVideo;
    std::string text;
    if (video) text = left > 0 ? Texts::Format("ads.rewardIn", {{"n", std::to_string(seconds)}}) : Texts::Get("ads.rewardEarned");
    if (video && left <= 0) SetText(views.body, Texts::Get("ads.rewardReady"));
    else if (!video && left > 0) text = Texts::Format("ads.closeIn", {{"n", std::to_string(seconds)}});
    SetText(views.countdown, text);
    // The share already watched: 7.5 of 30 seconds left gives 0.75. A duration of zero counts as
    // complete and avoids the division.
    if (engine::Image* bar = views.progress.get()) bar->fillAmount = showingSeconds_ > 0 ? 1 - left / showingSeconds_ : 1;
    // A video's close button works from the start because closing early asks first; an
    // interstitial's has to wait for the countdown.
    if (engine::Button* close = views.close.get()) close->interactable = video || left <= 0;
    if (left <= 0 && AskingToClose()) OnEventKeepWatching();  // earned meanwhile: nothing is lost now
}

float HouseAdsProvider::CountdownLeft() const {
    // Zero also when no ad is open, so a caller that needs to know whether an ad was watched must
    // ask before HideOverlay.
    if (!overlayOpen_) return 0;
    return std::max(0.0f, static_cast<float>(showingEnds_ - engine::Time::unscaledTime()));
}

bool HouseAdsProvider::IsShowingFullScreen() const { return overlayOpen_; }

void HouseAdsProvider::HideOverlay() {
    overlayOpen_ = false;
    // Called for its effect of hiding the question, so it can't still be up when the next ad
    // opens.
    OnEventKeepWatching();
    showing_.reset();
    if (engine::GameObject* overlay = views.overlay.get()) overlay->SetActive(false);
}

// An interstitial closes only after its countdown. A video closes freely once watched; before that
// it raises the question, or closes at once if the scene has no such view.
void HouseAdsProvider::OnEventClose() {
    if (!overlayOpen_) return;
    const bool watched = CountdownLeft() <= 0;
    if (showingFormat_ == Format::Interstitial && !watched) return;  // its close button is not there yet
    if (showingFormat_ == Format::RewardedVideo && !watched) {
        // The reward is lost by closing now: the player says so first.
        if (engine::GameObject* ask = views.confirm.get()) {
            ask->SetActive(true);
            return;
        }
    }
    OnEventCloseAnyway();
}

bool HouseAdsProvider::AskingToClose() const {
    const engine::GameObject* ask = views.confirm.get();
    return overlayOpen_ && ask && ask->activeSelf();
}

void HouseAdsProvider::OnEventKeepWatching() {
    if (engine::GameObject* ask = views.confirm.get()) ask->SetActive(false);
}

void HouseAdsProvider::OnEventCloseAnyway() {
    if (!overlayOpen_) return;
    // Read before HideOverlay, after which CountdownLeft() is 0 and every video would seem
    // watched. The slot and format are taken beforehand too, since hiding resets `showing_`.
    const bool watched = CountdownLeft() <= 0;
    if (showingFormat_ == Format::Interstitial && !watched) return;
    const auto slot = showing_.lock();
    const Format format = showingFormat_;
    HideOverlay();
    // The overlay closes even when its ad object is gone; there is just nobody left to notify.
    if (!slot) return;
    slot->showing = false;
    // The reward is queued ahead of the closed event, so listeners hear of it first. A video
    // closed early sends only the closed event.
    if (format == Format::RewardedVideo && watched) Post(slot, EventKind::Rewarded);
    Post(slot, EventKind::Closed);
}

void HouseAdsProvider::OnEventLink() {
    if (!overlayOpen_) return;
    // The overlay stays open behind the link and its countdown goes on. The link needs only the
    // copied creative, while the event needs the ad to exist still.
    OpenLink(showingCreative_);
    if (const auto slot = showing_.lock()) Post(slot, EventKind::LeftApplication);
}

void HouseAdsProvider::OnEventBanner() {
    const auto slot = banner_.lock();
    if (!slot || !BannerOnScreen()) return;
    OpenLink(slot->creative);
    Post(slot, EventKind::Opening);
    Post(slot, EventKind::LeftApplication);
}

void HouseAdsProvider::OpenLink(int creative) {
    const std::string& link = Creative(creative).link;
    if (!engine::UrlOpener::Open(link)) engine::Log::Info("[HouseAdsProvider] The house ad's link was not opened.");
}

void HouseAdsProvider::OnBackKey() {
    if (!overlayOpen_) return;
    // A full-screen ad takes the back key from the game, and only closes once its countdown is over: a
    // stray press never forfeits a reward.
    if (AskingToClose()) OnEventKeepWatching();  // back on the question is "keep watching"
    else if (CountdownLeft() <= 0) OnEventClose();
    // Consumed even when the press closed nothing, so the game beneath doesn't react to it. With
    // no ad open the key is left alone.
    engine::EventSystem::Of(scene()).ConsumeBackKey();
}

bool HouseAdsProvider::BannerOnScreen() const {
    const auto slot = banner_.lock();
    return slot && slot->loaded && slot->visible && !slot->destroyed;
}

// Brings the strip in line with the newest banner's slot, and has to be called after every change
// to what BannerOnScreen() reads. The contents are filled in before the strip is activated.
void HouseAdsProvider::BannerChanged() {
    engine::GameObject* strip = views.banner.get();
    if (!strip) return;
    const bool on = BannerOnScreen();
    if (on) PresentBanner();
    if (strip->activeSelf() != on) strip->SetActive(on);
}

void HouseAdsProvider::PresentBanner() {
    const auto slot = banner_.lock();
    const HouseAdCreative& c = Creative(slot ? slot->creative : -1);
    SetText(views.bannerTitle, c.packName);
    SetText(views.bannerBody, Texts::Format("ads.bannerBody", {{"levels", std::to_string(c.levels)}}));
    const std::vector<std::string> first = engine::Utf8::Letters(engine::Utf8::ToUpper(c.packName));
    // The strip's tile shows the name's first letter, taken as a whole UTF-8 letter and not a
    // byte.
    SetText(views.bannerLetter, first.empty() ? std::string("V") : first.front());
}

void HouseAdsProvider::LateUpdate() {
    // The platform draws its ads over the app: the provider's object, holding its views, stays last.
    engine::GameObject& self = gameObject();
    // Compared first so that the hierarchy is reordered only when something was added after this
    // object.
    if (self.parent() && self.GetSiblingIndex() != static_cast<int>(self.parent()->childCount()) - 1)
        self.SetAsLastSibling();
    // A bottom banner sits on the safe area's lower edge, as the platform places it.
    if (engine::GameObject* banner = views.banner.get()) {
        const engine::DisplayInfo& d = engine::Display::Current();
        // Converts device pixels to canvas units: with 1920 units over 2400 pixels the factor is
        // 0.8, so a 50 pixel lower inset lifts the banner by 40. A display without height gives 0.
        const float units = d.size.y > 0 ? self.rect().size().y / d.size.y : 0;
        banner->rect().anchoredPosition = {0, d.safeArea.y * units};
    }
}

engine::OrderedJson HouseAdsProvider::ToJson(const Record& r) {
    engine::OrderedJson j = engine::OrderedJson::object();
    j["adRequest"] = r.number;
    j["format"] = r.format;
    j["adUnitId"] = r.adUnitId;
    // Rounded to milliseconds: 12.34567 is written as 12.346.
    j["at"] = std::round(r.time * 1000) / 1000;
    j["result"] = r.result;
    if (r.format == "app") return j;
    j["testDevices"] = r.request.testDevices;
    j["keywords"] = r.request.keywords;
    if (r.request.gender) {
        // Indexed by the enum's value, so the names must stay in the order of the gender enum.
        const char* names[] = {"unknown", "male", "female"};
        j["gender"] = names[static_cast<int>(*r.request.gender)];
    } else {
        j["gender"] = nullptr;
    }
    j["birthday"] = DateJson(r.request.birthday);
    // Null means the request didn't say, which is kept apart from an explicit false.
    if (r.request.tagForChildDirectedTreatment) j["childDirected"] = *r.request.tagForChildDirectedTreatment;
    else j["childDirected"] = nullptr;
    // Created up front so that a request without extras is written as an empty object, not null.
    j["extras"] = engine::OrderedJson::object();
    for (const auto& [key, value] : r.request.extras) j["extras"][key] = value;
    return j;
}
