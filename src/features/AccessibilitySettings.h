#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "save/AccessibilityData.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "ui/SingletonComponent.h"

namespace engine {
class GameObject;
}  // namespace engine
class Theme;

// Holds the choices, saves them, and puts them on the interface at once: the high-contrast theme
// (its pictures and inks), larger labels, and the reduced-motion switch that flights, shakes,
// praise, trails and transitions read. Whatever a template makes later gets the same look.
class AccessibilitySettings : public SingletonComponent<AccessibilitySettings> {
public:
    ENGINE_COMPONENT(AccessibilitySettings)

    static constexpr float kLargeTextScale = 1.25f;

    AccessibilityData data;
    // Icons of the drawer buttons, one per button set; [0] off, [1] on.
    std::array<engine::SpriteRef, 2> highContrastSprites, reducedMotionSprites, largeTextSprites;
    std::vector<engine::Ref<engine::Image>> highContrastIcons, reducedMotionIcons, largeTextIcons;
    engine::Event<> onChanged;

    static bool HighContrast();
    static bool ReducedMotion();
    static bool LargeText();
    const Theme& CurrentTheme() const;

    void SetHighContrast(bool on);
    void SetReducedMotion(bool on);
    void SetLargeText(bool on);
    // The whole interface in the current look, and the icons.
    void Apply();
    // One subtree (what a template has just made).
    void ApplyTo(engine::GameObject& root);

    void Load();
    void Save() const;

    void Start() override;

protected:
    void OnAwake() override;

private:
    void Changed();
    void ApplyIcons();
};
