#include "platform/AdjustRectForSafeArea.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace {
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void AdjustRectForSafeArea::Start() {
    rectT = &rectTransform();
    if (Fit(engine::Display::Current())) Apply();
}

void AdjustRectForSafeArea::Update() {
    // A window can be resized and a profile changed: fit again whenever the display does.
    const engine::DisplayInfo& display = engine::Display::Current();
    // A Fit that fails leaves the earlier offsets and fittedTo_ alone, so the panel keeps its last
    // layout and the fit is tried again next frame.
    if (!fitted_ || !(display == fittedTo_)) Fit(display);
    if (fitted_) Apply();
}

bool AdjustRectForSafeArea::Fit(const engine::DisplayInfo& display) {
    const float width = display.size.x, height = display.size.y;
    if (!(width > 0) || !(height > 0)) return false;
    const float safeWidth = std::floor(display.safeArea.width);
    const float safeHeight = std::floor(display.safeArea.height);
    const float inset = std::max(width, height) - std::max(safeWidth, safeHeight);
    widthScreenSafe = heightScreenSafe = inset;
    // Upright, the unsafe band at the top keeps the top edge in and the one at the bottom (the safe
    // area's y, from the bottom) the bottom edge: a notch no longer lifts the booster strip.
    const bool upright = height >= width;
    const float bottomInset = upright ? std::clamp(std::floor(display.safeArea.y), 0.0f, inset) : inset;
    const float topInset = upright ? inset - bottomInset : inset;

    const double aspect = static_cast<double>(std::max(width, height)) / std::min(width, height);
    if (aspect <= ratioTablet) {
        bannerHeight = bannerHeightTable;
        widthSafe = topInset + addWidthScreenRatioTablet;
        heightSafe = bottomInset + addHeightcreenRatioTablet;
        offSetMax = originOffSetMax + addOffSetMaxTablet;
        offSetMin = originOffSetMin + addOffSetMinTablet;
    } else if (aspect < 2.0) {
        bannerHeight = bannerHeightMobile;
        widthSafe = topInset + static_cast<float>(aspect) * addWidthScreenNormal;
        heightSafe = bottomInset + static_cast<float>(aspect) * addHeightScreenNormal;
        offSetMax = originOffSetMax;
        offSetMin = originOffSetMin;
    } else if (aspect == 2.0) {
        bannerHeight = bannerHeightLarge2;
        widthSafe = topInset + addWidthScreenRatioEqual2;
        heightSafe = bottomInset + addHeightcreenRatioEqual2;
        offSetMax = originOffSetMax + addOffSetMaxEqual2;
        offSetMin = originOffSetMin + addOffSetMinEqual2;
    } else {
        bannerHeight = bannerHeightLarge2;
        widthSafe = topInset + addWidthScreenRatioLarge2;
        heightSafe = bottomInset + addHeightcreenRatioLarge2;
        offSetMax = originOffSetMax + addOffSetMaxLarge2;
        offSetMin = originOffSetMin + addOffSetMinLarge2;
    }

    engine::Log::Info("Width : " + Number(width) + " - Height: " + Number(height));
    engine::Log::Info("Safe Area Width : " + Number(safeWidth) + " - Height: " + Number(safeHeight));
    engine::Log::Info("Width Screen Safe : " + Number(widthScreenSafe) + ",Height Screen Safe : " +
                      Number(heightScreenSafe) + "   ");
    if (!adjustForBannerAd) bannerHeight = 0;

    // A cutout inside the unsafe band is already kept clear by the inset; only what reaches past it
    // pushes the panel further in.
    cutouts = display.cutouts;
    for (const engine::Rect& cutout : cutouts) {
        const float side = std::max(0.0f, std::min(cutout.height, cutout.width) - topInset);
        widthSafe += side;
        if (!upright) heightSafe += side;
    }
    fittedTo_ = display;
    fitted_ = true;
    return true;
}

void AdjustRectForSafeArea::Apply() {
    engine::RectTransform* rect = rectT.get();
    if (!rect || !(ratio > 0)) return;
    const engine::DisplayInfo& display = fittedTo_;
    // Only the long axis is inset: left and right in landscape, top and bottom in portrait.
    // bannerHeight is added after the division, so it is already in canvas units.
    if (display.size.y < display.size.x) {
        rect->SetOffsetMax({-widthSafe / ratio, offSetMax.y});
        rect->SetOffsetMin({heightSafe / ratio, offSetMin.y + bannerHeight});
    } else {
        rect->SetOffsetMax({offSetMax.x, -widthSafe / ratio});
        rect->SetOffsetMin({offSetMin.x, heightSafe / ratio + bannerHeight});
    }
}
