#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelData.h"
#include "data/PackData.h"
#include "game/GameSettings.h"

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

// The readers the loaders use, on text: false with the reason, and nothing changed, when it cannot be read.
bool ReadSettings(std::string_view text, GameSettings& settings, std::string* error);
bool ReadCatalogue(std::string_view text, std::vector<PackData>& packs, std::vector<LevelData>& levels,
                   std::string* error);

}  // namespace GameConfig
