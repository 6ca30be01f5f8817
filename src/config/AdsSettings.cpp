/*
 * Declares the keys, defaults and ranges of the ad settings. The main table embeds those of the
 * house provider and of the interstitial rules as records, so one read of the file fills all three
 * structs, and a fresh AdsSettings is complete without a file.
 */
#include "config/AdsSettings.h"

#include "config/Limits.h"

namespace config {

const config::Table<AdsSettings::HouseAds>& AdsSettings::HouseAds::Table() {
    using H = HouseAds;
    constexpr float kSeconds = Limits::kMaxSeconds;
    static const config::Table<H> table = [] {
        config::Table<H> t;
        // The default link ends in a slash because a pack's number is appended to it. The banner
        // height of 120 is also the default of the three heights in SafeAreaSettings::Tuning; they
        // are separate constants, so a change here does not carry over.
        t.Value("fill", &H::fill, std::string("fill"))
            .Number("loadSeconds", &H::loadSeconds, 0.5f, 0.0f, kSeconds)
            .Number("rewardedVideoSeconds", &H::rewardedVideoSeconds, 15.0f, 0.0f, kSeconds)
            .Number("interstitialSeconds", &H::interstitialSeconds, 5.0f, 0.0f, kSeconds)
            .Number("bannerHeight", &H::bannerHeight, 120.0f, 0.0f, Limits::kMaxCanvas)
            .Value("link", &H::link, std::string("https://example.com/velmora/packs/"));
        return t;
    }();
    return table;
}

const config::Table<AdsSettings::Interstitial>& AdsSettings::Interstitial::Table() {
    using I = Interstitial;
    static const config::Table<I> table = [] {
        config::Table<I> t;
        // Levels and wins count from 1: an everyWins of 0 in the file is refused and 3 stays. The
        // two times may be 0.
        t.Number("fromLevel", &I::fromLevel, 5, 1, Limits::kMaxCount)
            .Number("saveMinutes", &I::saveMinutes, 5.0f, 0.0f, 100000.0f)
            .Number("everyWins", &I::everyWins, 3, 1, Limits::kMaxCount)
            .Number("gapSeconds", &I::gapSeconds, 90.0f, 0.0f, 100000.0f);
        return t;
    }();
    return table;
}

const config::Table<AdsSettings>& AdsSettings::Table() {
    using A = AdsSettings;
    static const config::Table<A> table = [] {
        config::Table<A> t;
        // The loop's element type is deduced from the first entry, the one that spells out
        // std::pair; the bare braces after it convert to that type. Whichever entry stands first
        // must therefore name it.
        for (auto [key, member] : {std::pair{"APP_ANDROID_ID", &A::APP_ANDROID_ID},
                                   {"BANNER_ANDROID_ID", &A::BANNER_ANDROID_ID},
                                   {"INTERSTITIAL_ANDROID_ID", &A::INTERSTITIAL_ANDROID_ID},
                                   {"REWARD_ANDROID_ID", &A::REWARD_ANDROID_ID},
                                   {"APP_IOS_ID", &A::APP_IOS_ID},
                                   {"BANNER_IOS_ID", &A::BANNER_IOS_ID},
                                   {"INTERSTITIAL_IOS_ID", &A::INTERSTITIAL_IOS_ID},
                                   {"REWARD_IOS_ID", &A::REWARD_IOS_ID}})
            t.Value(key, member, std::string());
        t.Value("showGUI", &A::showGUI, false)
            .Value("showBanner", &A::showBanner, true)
            .Record("houseAds", &A::houseAds, HouseAds::Table())
            .Record("interstitial", &A::interstitial, Interstitial::Table());
        return t;
    }();
    return table;
}

}  // namespace config
