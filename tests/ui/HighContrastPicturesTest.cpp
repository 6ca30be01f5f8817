#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/backend/ImageFile.h"
#include "support/EngineGlobals.h"
#include "ui/Theme.h"

namespace {

// Hue in degrees of an opaque pixel, or -1 for a grey (black, white and what lies between).
float HueOf(int r, int g, int b) {
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi - lo < 24) return -1;
    float h = 0;
    const float d = static_cast<float>(hi - lo);
    if (hi == r) h = 60.0f * static_cast<float>(g - b) / d;
    else if (hi == g) h = 60.0f * (2.0f + static_cast<float>(b - r) / d);
    else h = 60.0f * (4.0f + static_cast<float>(r - g) / d);
    return h < 0 ? h + 360 : h;
}

// Every picture the high-contrast look swaps has its flat form, drawn in black, white and the one
// signal yellow (their blends included) and nothing else; the full-colour originals are not.
TEST(HighContrastPictures, EachHasAFlatFormInTheThemesOwnColours) {
    const Theme& theme = Theme::HighContrast();
    ASSERT_FALSE(theme.pictures.empty());
    const std::filesystem::path art = std::filesystem::path(BuiltAssets()) / "art";
    int colouredOriginals = 0;
    for (const std::string& name : theme.pictures) {
        EXPECT_TRUE(theme.HasFlatArt(name)) << name;
        int stray = 0, strayInOriginal = 0;
        for (const char* suffix : {"_hc", ""}) {
            const auto png = engine::ImageFile::Load(art / (name + suffix + ".png"));
            ASSERT_TRUE(png) << name << suffix;
            int& count = *suffix ? stray : strayInOriginal;
            for (int y = 0; y < png->height; ++y)
                for (int x = 0; x < png->width; ++x) {
                    if (png->At(x, y, 3) < 200) continue;  // edges blend with whatever is under them
                    const float h = HueOf(static_cast<int>(png->At(x, y, 0)), static_cast<int>(png->At(x, y, 1)),
                                          static_cast<int>(png->At(x, y, 2)));
                    if (h >= 0 && (h < 40 || h > 56)) ++count;  // the yellow is #FFD21F, hue 49
                }
        }
        EXPECT_EQ(stray, 0) << name << "_hc has pixels of other colours";
        colouredOriginals += strayInOriginal > 0;
    }
    // The check tells colour apart: the full-colour originals fail it (the locked daily button is grey).
    EXPECT_GE(colouredOriginals, static_cast<int>(theme.pictures.size()) - 1);
}

}  // namespace
