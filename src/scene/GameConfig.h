#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "config/GameSettings.h"
#include "model/LevelData.h"
#include "model/PackData.h"

class GameManager;

// The game controller's authored data, read from the assets. A missing or broken file is logged and
// leaves the controller's built-in values in place.
namespace GameConfig {

constexpr std::string_view kCataloguePath = "levels/catalogue";

// Puts the tuning values and the first-start profile on the controller.
void ApplySettings(GameManager& gm, const config::GameSettings& settings);
// Reads them (config/game.json) and puts them on; false when the file is missing or cannot be read.
bool LoadSettings(GameManager& gm, std::string_view path = config::GameSettings::kPath);
// The pack and level catalogue.
bool LoadCatalogue(GameManager& gm, std::string_view path = kCataloguePath);

// The catalogue's reader, on text: false with the reason, and nothing changed, when it cannot be read.
bool ReadCatalogue(std::string_view text, std::vector<PackData>& packs, std::vector<LevelData>& levels,
                   std::string* error);

}  // namespace GameConfig
