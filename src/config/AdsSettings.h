#pragma once
#include <string>
#include <string_view>

#include "config/Table.h"

namespace config {

// The ads service's settings, config/ads.json: the ad ids (empty: the provider's test ids), the
// developer panel, the banner at start and the house provider. Defaults and ranges are in the tables.
struct AdsSettings {
    // The house provider's settings (member "houseAds").
    struct HouseAds {
        std::string fill;  // fill, nofill, offline or slow=SECONDS; --ads takes its place
        float loadSeconds;
        float rewardedVideoSeconds;
        float interstitialSeconds;
        float bannerHeight;  // canvas units; the bottom panel keeps as much room
        std::string link;    // a pack's number is appended

        HouseAds() { Table().Reset(*this); }
        static const config::Table<HouseAds>& Table();
    };

    // When an interstitial may follow a win (member "interstitial").
    struct Interstitial {
        int fromLevel;      // the first level whose win may be followed by one
        float saveMinutes;  // none in a save's first minutes of play
        int everyWins;      // at most one per this many wins
        float gapSeconds;   // and this long after any full-screen ad, a rewarded video included

        Interstitial() { Table().Reset(*this); }
        static const config::Table<Interstitial>& Table();
    };

    std::string APP_ANDROID_ID, BANNER_ANDROID_ID, INTERSTITIAL_ANDROID_ID, REWARD_ANDROID_ID;
    std::string APP_IOS_ID, BANNER_IOS_ID, INTERSTITIAL_IOS_ID, REWARD_IOS_ID;
    bool showGUI;
    bool showBanner;
    HouseAds houseAds;
    Interstitial interstitial;

    AdsSettings() { Table().Reset(*this); }
    static constexpr std::string_view kPath = "config/ads";
    static constexpr bool kMissingIsError = false;
    static const config::Table<AdsSettings>& Table();
};

}  // namespace config
