/*
 * Loads settings and the level catalogue from a temporary resource folder into a GameManager and
 * checks which fields change. The fixture points the resource root at that folder, so each test
 * decides what the loaders find by writing files or leaving them out. Refused files must return
 * false, log a reason and leave the manager's values as they were, while accepted ones overwrite
 * just the fields they name.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "scene/GameConfig.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/BuildPaths.h"

namespace {

class GameConfigTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetRoot(dir.path());
        // The object is switched off before the component is added, so the manager never sits on
        // an active object.
        obj = scene->CreateObject("GameManager");
        obj->SetActive(false);  // configuration only; no start-up
        gm = obj->AddComponent<GameManager>();
    }
    void TearDown() override {
        // The root is shared by the whole process, so it is put back for the tests that run after
        // this one.
        engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
        EngineFixture::TearDown();
    }
    TempDir dir;
    engine::GameObject* obj = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(GameConfigTest, MissingOrBrokenFilesKeepTheBuiltInValues) {
    AllowLog("[Config]");
    AllowLog("[GameConfig]");
    AllowLog("Text resource not found");
    // The folder is still empty here, so both loaders meet missing files. The second round gives
    // them valid JSON of the wrong shape: a list where an object is due, and a number as a pack
    // name.
    EXPECT_FALSE(GameConfig::LoadSettings(*gm));
    EXPECT_FALSE(GameConfig::LoadCatalogue(*gm));
    EXPECT_TRUE(engine::Log::Contains("[Config] No settings file config/game", engine::LogLevel::Error));

    dir.Write("config/game.json", R"([{"COMPLETED_STAGES_EARN_GOLD": 4}])");
    dir.Write("levels/catalogue.json", R"({"packs": [{"packName": 3}], "levels": []})");
    EXPECT_FALSE(GameConfig::LoadSettings(*gm));
    EXPECT_FALSE(GameConfig::LoadCatalogue(*gm));
    EXPECT_TRUE(engine::Log::Contains("config/game cannot be read (not a JSON object)", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("Level catalogue levels/catalogue cannot be read", engine::LogLevel::Error));
    // The refused file said 4, so 10 shows that nothing was taken from it.
    EXPECT_EQ(gm->COMPLETED_STAGES_EARN_GOLD, 10);
    EXPECT_EQ(gm->GOLD_REWARD_FREE_COIN, 30);
    EXPECT_EQ(gm->TOTAL_SHUFFLE_GIRD_ONE_LEVEL, 10);
    EXPECT_EQ(gm->GOLD_REWARD_COMPLETED_WORD, 60);
    EXPECT_EQ(gm->GOLD_REWARD_DAILY_CHALLENGE, 60);
    // The built-in values are the shipped ones: the gift pays, the first profile has its gold and boosters.
    EXPECT_EQ(gm->rewardDailyGifts, (std::vector<int>{20, 30, 40, 50, 60, 80, 100}));
    EXPECT_FALSE(gm->makeLevelPosition);
    EXPECT_EQ(gm->dataDefaultFirstPlayGame.lastLevel, 1);
    EXPECT_EQ(gm->dataDefaultFirstPlayGame.gold, 200);
    EXPECT_EQ(gm->dataDefaultFirstPlayGame.boosterShuffle, 3);
    EXPECT_TRUE(gm->allLevel.empty());
}

// A number no int holds, or nesting past the limit, refuses the whole catalogue before anything converts.
TEST_F(GameConfigTest, CataloguesPastTheReadersLimitsAreRefusedWithTheReason) {
    AllowLog("[GameConfig]");
    // 3e9 is above the largest 32-bit int, 2147483647, and -1e300 is far below the smallest. The
    // last text opens 200 brackets against a limit of 64.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {R"({"levels":[{"ID":3e9,"textAsset":"levels/1"}]})", "outside the integer range"},
        {R"({"packs":[{"index":-1e300}]})", "outside the integer range"},
        {R"({"levels":)" + std::string(200, '[') + std::string(200, ']') + "}", "nested deeper than 64"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        // Two cases share the same reason, so without clearing the log the second could pass on
        // the first one's message.
        engine::Log::Clear();
        dir.Write("levels/catalogue.json", text);
        EXPECT_FALSE(GameConfig::LoadCatalogue(*gm));
        EXPECT_TRUE(engine::Log::Contains(reason, engine::LogLevel::Error));
        EXPECT_TRUE(gm->allLevel.empty());
        EXPECT_TRUE(gm->packsData.empty());
    }
}

TEST_F(GameConfigTest, PartialFilesSetOnlyWhatTheyName) {
    dir.Write("config/game.json", R"({"GOLD_REWARD_DAILY_CHALLENGE": 75, "dataDefaultFirstPlayGame": {"gold": 5}})");
    dir.Write("levels/catalogue.json",
              R"({"packs":[{"packName":"P","index":0}],"levels":[{"ID":1,"levelName":"One","textAsset":"levels/1"}]})");
    ASSERT_TRUE(GameConfig::LoadSettings(*gm));
    ASSERT_TRUE(GameConfig::LoadCatalogue(*gm));
    EXPECT_EQ(gm->GOLD_REWARD_DAILY_CHALLENGE, 75);
    EXPECT_EQ(gm->COMPLETED_STAGES_EARN_GOLD, 10);
    // The nested profile is merged field by field: gold becomes 5 although lastLevel is absent
    // from the file.
    EXPECT_EQ(gm->dataDefaultFirstPlayGame.gold, 5);
    EXPECT_EQ(gm->dataDefaultFirstPlayGame.lastLevel, 1);  // built-in value kept
    ASSERT_EQ(gm->allLevel.size(), 1u);
    // The name is the last part of the path, so levels/1 gives 1.
    EXPECT_EQ(gm->allLevel[0].textAsset.name, "1");
    EXPECT_FALSE(gm->allLevel[0].levelHintAsset);  // the hint file is optional
    EXPECT_EQ(gm->packsData[0].packName, "P");
}

}  // namespace
