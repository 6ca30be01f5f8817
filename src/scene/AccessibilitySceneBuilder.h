#pragma once
#include <initializer_list>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class AccessibilitySettings;
class SettingPopup;

// The accessibility settings under `managers`. Built before the game controller, whose creation may
// already open a popup: the saved reduced-motion choice must be known by then.
AccessibilitySettings* BuildAccessibilitySettings(engine::GameObject& managers);

// The rest of the accessibility layer, built after everything it looks after: the high-contrast,
// reduced-motion and larger-text buttons at the foot of each screen's settings drawer, keyboard
// play on the board, the calm praise clip, room for larger clue lines, and the keyboard focus ring
// drawn over everything under `canvas`.
void BuildAccessibility(engine::Scene& scene, engine::GameObject& canvas, AccessibilitySettings& access,
                        SettingPopup& settings, std::initializer_list<engine::GameObject*> screens);
