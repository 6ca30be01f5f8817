/*
 * Fills the controller with its tuning values and its packs and levels. Both loaders follow one
 * path: read a text asset, parse it into local values, then hand the result to the GameManager.
 * LoadCatalogue relies on ReadCatalogue, which works on plain text and needs no controller. Level
 * entries hold asset paths as strings and become TextAsset objects on the way.
 */
#include "scene/GameConfig.h"

#include <string>
#include <vector>

#include "config/Loader.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"

namespace {

struct CatalogueLevel {
    int ID = 0;
    std::string levelName;
    std::string textAsset;
    std::string levelHintAsset;
};
JSON_RECORD(CatalogueLevel, ID, levelName, textAsset, levelHintAsset)

struct Catalogue {
    std::vector<PackData> packs;
    std::vector<CatalogueLevel> levels;
};
JSON_RECORD(Catalogue, packs, levels)

}  // namespace

namespace GameConfig {

void ApplySettings(GameManager& gm, const config::GameSettings& settings) {
    // Assigns only the GameSettings base part of the controller, replacing all of it; the other
    // members stay as they are.
    static_cast<GameSettings&>(gm) = GameSettings(settings);
}

bool LoadSettings(GameManager& gm, std::string_view path) {
    config::Loader::Outcome outcome;
    // Applied whatever the outcome; the return value only reports whether the file was readable.
    ApplySettings(gm, config::Loader::Load<config::GameSettings>(path, &outcome));
    return outcome.readable;
}

bool LoadCatalogue(GameManager& gm, std::string_view path) {
    const auto text = engine::Resources::TryLoadText(path);
    if (!text) {
        engine::Log::Error("[GameConfig] No level catalogue " + std::string(path) + "; there are no levels.");
        return false;
    }
    std::vector<PackData> packs;
    std::vector<LevelData> levels;
    std::string error;
    if (!ReadCatalogue(*text, packs, levels, &error)) {
        engine::Log::Error("[GameConfig] Level catalogue " + std::string(path) + " cannot be read (" + error +
                           "); there are no levels.");
        return false;
    }
    // Reached only after a full parse, so packs and levels change together or not at all.
    gm.packsData = std::move(packs);
    gm.allLevel = std::move(levels);
    return true;
}

bool ReadCatalogue(std::string_view text, std::vector<PackData>& packs, std::vector<LevelData>& levels,
                   std::string* error) {
    Catalogue c;
    if (!engine::FromJsonText(text, c, error)) return false;
    packs = std::move(c.packs);
    levels.clear();
    levels.reserve(c.levels.size());
    for (const CatalogueLevel& entry : c.levels) {
        LevelData level;
        level.ID = entry.ID;
        level.levelName = entry.levelName;
        level.textAsset = TextAsset::FromPath(entry.textAsset);
        // A level without a hint path keeps its default levelHintAsset.
        if (!entry.levelHintAsset.empty()) level.levelHintAsset = TextAsset::FromPath(entry.levelHintAsset);
        levels.push_back(std::move(level));
    }
    return true;
}

}  // namespace GameConfig
