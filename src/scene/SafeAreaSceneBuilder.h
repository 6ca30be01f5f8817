#pragma once
#include <array>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class AdjustRectForSafeArea;

// The authored values of one kind of safe panel (see AdjustRectForSafeArea); vectors are [x, y].
struct SafeAreaTuning {
    bool adjustForBannerAd = false;
    float bannerHeightMobile = 100, bannerHeightLarge2 = 100, bannerHeightTable = 100;
    float ratio = 2.0f;
    std::array<float, 2> originOffSetMax{0, 0}, originOffSetMin{0, 0};
    float addWidthScreenNormal = 0, addHeightScreenNormal = 0;
    float addWidthScreenRatioEqual2 = 0, addHeightcreenRatioEqual2 = 0;
    std::array<float, 2> addOffSetMaxEqual2{0, 0}, addOffSetMinEqual2{0, 0};
    float addWidthScreenRatioLarge2 = 0, addHeightcreenRatioLarge2 = 0;
    std::array<float, 2> addOffSetMaxLarge2{0, 0}, addOffSetMinLarge2{0, 0};
    float addWidthScreenRatioTablet = 0, addHeightcreenRatioTablet = 0;
    std::array<float, 2> addOffSetMaxTablet{0, 0}, addOffSetMinTablet{0, 0};
    float ratioTablet = 1.5f;

    void ApplyTo(AdjustRectForSafeArea& panel) const;
};

// The header's kind (also used for the tops of the screens) and the bottom panel's kind (also used
// for the notice).
struct SafeAreaSettings {
    SafeAreaTuning header;
    SafeAreaTuning bottomPanel;
};

constexpr std::string_view kSafeAreaPath = "config/safe_area";
// A missing or broken file is logged and leaves the built-in values.
SafeAreaSettings LoadSafeAreaSettings(std::string_view path = kSafeAreaPath);

// What the scene hands over to be kept clear of notches, rounded corners and the ad banner.
struct SafeAreaParts {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* header = nullptr;      // the top strip of level texts and gold
    std::vector<engine::GameObject*> screens;  // each one's gear and settings drawer come along
    engine::GameObject* gameScreen = nullptr;
    engine::GameObject* hintPanel = nullptr;
    engine::GameObject* wordBanner = nullptr;
    engine::GameObject* clueLines = nullptr;
    engine::GameObject* board = nullptr;
    engine::GameObject* notice = nullptr;
};

// Puts the header, the top of every screen and the game screen's top band in panels inset by the
// display's unsafe band, and the game screen's lower part and the notice in panels that also keep
// the banner's room. The game screen's lower part is the bottom panel, "BottomPanel": the board
// stretched between the word banner and the clue lines, the clue lines, and below them a strip of
// `kBoosterStrip` units for the boosters, anchored to the panel's bottom edge (just above the banner).
// Draws the pinned device's cutouts over everything. Returns the bottom panel.
engine::GameObject* FitSceneToSafeArea(engine::Scene& scene, const SafeAreaParts& parts,
                                       const SafeAreaSettings& settings);
constexpr float kBoosterStrip = 150;

// Moves `members` (children of `parent`) into a new stretched panel with AdjustRectForSafeArea, at
// the place of the first of them; their own anchoring is kept. Returns the panel's component.
AdjustRectForSafeArea* WrapInSafePanel(engine::GameObject& parent, const char* name,
                                       const std::vector<engine::GameObject*>& members, const SafeAreaTuning& tuning);
