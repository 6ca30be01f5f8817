#pragma once
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/MonoHandler.h"

namespace engine {
class RectTransform;
}  // namespace engine

// Keeps a stretched panel clear of notches, rounded corners and, when asked, the ad banner: it
// insets the panel from the screen's edges by the display's unsafe band, per-class tuning for the
// screen's aspect and its cutouts. Lengths are device pixels until divided by `ratio`.
class AdjustRectForSafeArea : public MonoHandler {
public:
    ENGINE_COMPONENT(AdjustRectForSafeArea)

    engine::Ref<engine::RectTransform> rectT;
    float widthScreenSafe = 0;
    float heightScreenSafe = 0;

    bool adjustForBannerAd = false;
    float bannerHeightMobile = 100;
    float bannerHeightLarge2 = 100;
    float bannerHeightTable = 100;
    float ratio = 2.0f;  // device pixels per canvas unit; not positive: the panel is left alone

    engine::Vec2 originOffSetMax;
    engine::Vec2 originOffSetMin;
    float addWidthScreenNormal = 0;
    float addHeightScreenNormal = 0;
    float addWidthScreenRatioEqual2 = 0;
    float addHeightcreenRatioEqual2 = 0;
    engine::Vec2 addOffSetMaxEqual2;
    engine::Vec2 addOffSetMinEqual2;
    float addWidthScreenRatioLarge2 = 0;
    float addHeightcreenRatioLarge2 = 0;
    engine::Vec2 addOffSetMaxLarge2;
    engine::Vec2 addOffSetMinLarge2;
    float addWidthScreenRatioTablet = 0;
    float addHeightcreenRatioTablet = 0;
    engine::Vec2 addOffSetMaxTablet;
    engine::Vec2 addOffSetMinTablet;
    float ratioTablet = 1.5f;

    float widthSafe = 0;
    float heightSafe = 0;
    float bannerHeight = 0;
    engine::Vec2 offSetMax;
    engine::Vec2 offSetMin;
    std::vector<engine::Rect> cutouts;

    void Start() override;
    void Update() override;

    // Works out the insets for `display`; false (nothing changed) while one of its sides is zero.
    bool Fit(const engine::DisplayInfo& display);
    // Puts the computed offsets on the panel (nothing when `ratio` is not positive).
    void Apply();
    bool fitted() const { return fitted_; }

private:
    engine::DisplayInfo fittedTo_;
    bool fitted_ = false;
};
