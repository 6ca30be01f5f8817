/*
 * Declares how safe panels are fitted, with one tuning table used for both the header and the
 * bottom panel. The members come in sets for normal, 2:1, longer and tablet screens, and most
 * share a default of zero, so loops add them by type.
 */
#include "config/SafeAreaSettings.h"

#include "config/Limits.h"

namespace config {

const config::Table<SafeAreaSettings::Tuning>& SafeAreaSettings::Tuning::Table() {
    using T = Tuning;
    using V = std::array<float, 2>;
    // Bounds the offsets and added sizes in both directions, but the banner heights from 0 up.
    constexpr float kCanvas = Limits::kMaxCanvas;
    static const config::Table<T> table = [] {
        config::Table<T> t;
        t.Value("adjustForBannerAd", &T::adjustForBannerAd, false);
        // Each loop's list can hold one type of member pointer, taken from its first entry. That
        // is why the float members and the [x, y] members below are added in separate loops.
        for (auto [key, member] : {std::pair{"bannerHeightMobile", &T::bannerHeightMobile},
                                   {"bannerHeightLarge2", &T::bannerHeightLarge2},
                                   {"bannerHeightTable", &T::bannerHeightTable}})
            t.Number(key, member, 120.0f, 0.0f, kCanvas);
        // The screen's height over its width from which a layout applies.
        t.Number("ratio", &T::ratio, 1.0f, 0.0f, 100.0f);
        // Offsets and added sizes move the panel's edges by up to a canvas either way.
        for (auto [key, member] : {std::pair{"originOffSetMax", &T::originOffSetMax},
                                   {"originOffSetMin", &T::originOffSetMin}})
            t.Number(key, member, V{0, 0}, -kCanvas, kCanvas);
        for (auto [key, member] : {std::pair{"addWidthScreenNormal", &T::addWidthScreenNormal},
                                   {"addHeightScreenNormal", &T::addHeightScreenNormal},
                                   {"addWidthScreenRatioEqual2", &T::addWidthScreenRatioEqual2},
                                   {"addHeightcreenRatioEqual2", &T::addHeightcreenRatioEqual2}})
            t.Number(key, member, 0.0f, -kCanvas, kCanvas);
        for (auto [key, member] : {std::pair{"addOffSetMaxEqual2", &T::addOffSetMaxEqual2},
                                   {"addOffSetMinEqual2", &T::addOffSetMinEqual2}})
            t.Number(key, member, V{0, 0}, -kCanvas, kCanvas);
        for (auto [key, member] : {std::pair{"addWidthScreenRatioLarge2", &T::addWidthScreenRatioLarge2},
                                   {"addHeightcreenRatioLarge2", &T::addHeightcreenRatioLarge2}})
            t.Number(key, member, 0.0f, -kCanvas, kCanvas);
        for (auto [key, member] : {std::pair{"addOffSetMaxLarge2", &T::addOffSetMaxLarge2},
                                   {"addOffSetMinLarge2", &T::addOffSetMinLarge2}})
            t.Number(key, member, V{0, 0}, -kCanvas, kCanvas);
        for (auto [key, member] : {std::pair{"addWidthScreenRatioTablet", &T::addWidthScreenRatioTablet},
                                   {"addHeightcreenRatioTablet", &T::addHeightcreenRatioTablet}})
            t.Number(key, member, 0.0f, -kCanvas, kCanvas);
        // A tablet's panels are drawn in from its sides.
        t.Number("addOffSetMaxTablet", &T::addOffSetMaxTablet, V{-60, 0}, -kCanvas, kCanvas)
            .Number("addOffSetMinTablet", &T::addOffSetMinTablet, V{60, 0}, -kCanvas, kCanvas);
        // The default lies between the shipped device shapes, height over width: the 4:3 tablet
        // has 2048 / 1536 = 1.33 and the plain phone 1920 / 1080 = 1.78.
        t.Number("ratioTablet", &T::ratioTablet, 1.5f, 0.0f, 100.0f);
        return t;
    }();
    return table;
}

const config::Table<SafeAreaSettings>& SafeAreaSettings::Table() {
    using S = SafeAreaSettings;
    static const config::Table<S> table = [] {
        config::Table<S> t;
        // Both records use the same table, in which adjustForBannerAd is false; the function
        // passed for the bottom panel turns it on there. A default changed in Tuning's table
        // therefore affects both panels.
        t.Record("header", &S::header, Tuning::Table())
            .Record("bottomPanel", &S::bottomPanel, Tuning::Table(), [](Tuning& b) { b.adjustForBannerAd = true; });
        return t;
    }();
    return table;
}

}  // namespace config
