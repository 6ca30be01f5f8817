#include "scene/GameConfig.h"

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"

namespace {

struct GameSettings {
    int COMPLETED_STAGES_EARN_GOLD = 0;
    int TOTAL_SHUFFLE_GIRD_ONE_LEVEL = 0;
    int GOLD_REWARD_COMPLETED_WORD = 0;
    int GOLD_REWARD_DAILY_CHALLENGE = 0;
    int GOLD_REWARD_FREE_COIN = 0;
    std::vector<int> rewardDailyGifts;
    bool makeLevelPosition = false;
    DataInGame dataDefaultFirstPlayGame;
};
JSON_RECORD(GameSettings, COMPLETED_STAGES_EARN_GOLD, TOTAL_SHUFFLE_GIRD_ONE_LEVEL, GOLD_REWARD_COMPLETED_WORD,
            GOLD_REWARD_DAILY_CHALLENGE, GOLD_REWARD_FREE_COIN, rewardDailyGifts, makeLevelPosition,
            dataDefaultFirstPlayGame)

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

bool LoadSettings(GameManager& gm, std::string_view path) {
    const auto text = engine::Resources::TryLoadText(path);
    if (!text) {
        engine::Log::Error("[GameConfig] No settings file " + std::string(path) + "; the built-in values are used.");
        return false;
    }
    // Start from the current values, so members the file leaves out keep them.
    GameSettings s{gm.COMPLETED_STAGES_EARN_GOLD, gm.TOTAL_SHUFFLE_GIRD_ONE_LEVEL, gm.GOLD_REWARD_COMPLETED_WORD,
                   gm.GOLD_REWARD_DAILY_CHALLENGE, gm.GOLD_REWARD_FREE_COIN, gm.rewardDailyGifts,
                   gm.makeLevelPosition, gm.dataDefaultFirstPlayGame};
    std::string error;
    if (!engine::FromJsonText(*text, s, &error)) {
        engine::Log::Error("[GameConfig] Settings file " + std::string(path) + " cannot be read (" + error +
                           "); the built-in values are used.");
        return false;
    }
    gm.COMPLETED_STAGES_EARN_GOLD = s.COMPLETED_STAGES_EARN_GOLD;
    gm.TOTAL_SHUFFLE_GIRD_ONE_LEVEL = s.TOTAL_SHUFFLE_GIRD_ONE_LEVEL;
    gm.GOLD_REWARD_COMPLETED_WORD = s.GOLD_REWARD_COMPLETED_WORD;
    gm.GOLD_REWARD_DAILY_CHALLENGE = s.GOLD_REWARD_DAILY_CHALLENGE;
    gm.GOLD_REWARD_FREE_COIN = s.GOLD_REWARD_FREE_COIN;
    gm.rewardDailyGifts = s.rewardDailyGifts;
    gm.makeLevelPosition = s.makeLevelPosition;
    gm.dataDefaultFirstPlayGame = s.dataDefaultFirstPlayGame;
    return true;
}

bool LoadCatalogue(GameManager& gm, std::string_view path) {
    const auto text = engine::Resources::TryLoadText(path);
    if (!text) {
        engine::Log::Error("[GameConfig] No level catalogue " + std::string(path) + "; there are no levels.");
        return false;
    }
    Catalogue c;
    std::string error;
    if (!engine::FromJsonText(*text, c, &error)) {
        engine::Log::Error("[GameConfig] Level catalogue " + std::string(path) + " cannot be read (" + error +
                           "); there are no levels.");
        return false;
    }
    gm.packsData = std::move(c.packs);
    gm.allLevel.clear();
    gm.allLevel.reserve(c.levels.size());
    for (const CatalogueLevel& entry : c.levels) {
        LevelData level;
        level.ID = entry.ID;
        level.levelName = entry.levelName;
        level.textAsset = TextAsset::FromPath(entry.textAsset);
        if (!entry.levelHintAsset.empty()) level.levelHintAsset = TextAsset::FromPath(entry.levelHintAsset);
        gm.allLevel.push_back(std::move(level));
    }
    return true;
}

}  // namespace GameConfig
