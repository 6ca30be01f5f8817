#pragma once
#include <vector>

#include "config/SafeAreaSettings.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class AdjustRectForSafeArea;

// The authored values of one kind of safe panel (see AdjustRectForSafeArea), and the header's and
// the bottom panel's kinds, config/safe_area.json.
using SafeAreaTuning = config::SafeAreaSettings::Tuning;
using SafeAreaSettings = config::SafeAreaSettings;

// Puts `tuning` on a panel.
void ApplySafeAreaTuning(const SafeAreaTuning& tuning, AdjustRectForSafeArea& panel);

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
    // Fitted whole, as the game's lower part is: a list screen's back button and list, so that its
    // first row starts under the header and its last one scrolls clear of the ad banner.
    std::vector<engine::GameObject*> wholeScreens;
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
