#pragma once
#include <array>
#include <string_view>

#include "config/Table.h"

namespace config {

// How the safe panels fit themselves, config/safe_area.json: one tuning for the header's kind (also
// the tops of the screens) and one for the bottom panel's kind (also the notice). Vectors are [x, y].
// Defaults and ranges are in the tables.
struct SafeAreaSettings {
    struct Tuning {
        bool adjustForBannerAd;
        float bannerHeightMobile, bannerHeightLarge2, bannerHeightTable;
        float ratio;
        std::array<float, 2> originOffSetMax, originOffSetMin;
        float addWidthScreenNormal, addHeightScreenNormal;
        float addWidthScreenRatioEqual2, addHeightcreenRatioEqual2;
        std::array<float, 2> addOffSetMaxEqual2, addOffSetMinEqual2;
        float addWidthScreenRatioLarge2, addHeightcreenRatioLarge2;
        std::array<float, 2> addOffSetMaxLarge2, addOffSetMinLarge2;
        float addWidthScreenRatioTablet, addHeightcreenRatioTablet;
        std::array<float, 2> addOffSetMaxTablet, addOffSetMinTablet;
        float ratioTablet;

        Tuning() { Table().Reset(*this); }
        static const config::Table<Tuning>& Table();
    };

    Tuning header;
    Tuning bottomPanel;

    SafeAreaSettings() { Table().Reset(*this); }
    static constexpr std::string_view kPath = "config/safe_area";
    static constexpr bool kMissingIsError = false;
    static const config::Table<SafeAreaSettings>& Table();
};

}  // namespace config
