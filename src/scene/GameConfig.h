#pragma once
#include <string_view>

class GameManager;

// The game controller's authored data, read from the assets. A missing or broken file is logged and
// leaves the controller's built-in values in place.
namespace GameConfig {

constexpr std::string_view kSettingsPath = "config/game";
constexpr std::string_view kCataloguePath = "levels/catalogue";

// Tuning values and the first-start profile.
bool LoadSettings(GameManager& gm, std::string_view path = kSettingsPath);
// The pack and level catalogue.
bool LoadCatalogue(GameManager& gm, std::string_view path = kCataloguePath);

}  // namespace GameConfig
