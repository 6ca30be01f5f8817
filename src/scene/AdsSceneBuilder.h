#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

class AdsScript;
class HouseAdsProvider;

// The house provider's settings (config/ads.json, member "houseAds").
struct HouseAdsSettings {
    std::string fill = "fill";  // fill, nofill, offline or slow=SECONDS; --ads takes its place
    float loadSeconds = 0.5f;
    float rewardedVideoSeconds = 15;
    float interstitialSeconds = 5;
    float bannerHeight = 120;  // canvas units; the bottom panel keeps as much room
    std::string link = "https://example.com/velmora/packs/";  // a pack's number is appended
};

// The ads service's settings, config/ads.json: the ad ids (empty: the provider's test ids), the
// developer panel, the banner at start and the house provider.
struct AdsSettings {
    std::string APP_ANDROID_ID, BANNER_ANDROID_ID, INTERSTITIAL_ANDROID_ID, REWARD_ANDROID_ID;
    std::string APP_IOS_ID, BANNER_IOS_ID, INTERSTITIAL_IOS_ID, REWARD_IOS_ID;
    bool showGUI = false;
    bool showBanner = true;
    HouseAdsSettings houseAds;
};

constexpr std::string_view kAdsPath = "config/ads";
// A missing or broken file is logged and leaves the built-in values; a bad fill falls back to "fill".
AdsSettings LoadAdsSettings(std::string_view path = kAdsPath);

struct AdsParts {
    HouseAdsProvider* provider = nullptr;
    AdsScript* ads = nullptr;
};

// Builds, under `canvas`, the desktop's house-ads provider with its full-screen overlay (close
// button "AdClose", link "AdLink"), its banner strip ("AdBanner") and the ads service's developer
// panel; and the ads service `AdsScript` under `managers`. House ads promote the catalogue's packs.
AdsParts BuildAds(engine::GameObject& canvas, engine::GameObject& managers, const AdsSettings& settings);
