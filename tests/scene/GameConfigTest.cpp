/*
 * Points the asset root at a private temporary folder, so each test decides which JSON files
 * GameConfig's two loaders can find. The fixture puts one inactive GameManager in the scene; tests
 * write files, run LoadSettings or LoadCatalogue on it and then read its public fields. A refused
 * file must return false, log an error and leave the checked fields at their built-in values,
 * while an accepted one changes only what it names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "scene/GameConfig.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class GameConfigTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base step comes first: it creates the scene used below and sets the asset root to
        // the built assets, which would undo the temporary root if it ran later.
        EngineFixture::SetUp();
        engine::Resources::SetRoot(dir.path());
        obj = scene->CreateObject("GameManager");
        obj->SetActive(false);  // configuration only; no start-up
        gm = obj->AddComponent<GameManager>();
    }
    void TearDown() override {
        // Moves the root off the temporary folder, which is deleted with the fixture's members
        // after TearDown. The base call then sets the root to the built assets.
        engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
        EngineFixture::TearDown();
    }
    TempDir dir;
    engine::GameObject* obj = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(GameConfigTest, MissingOrBrokenFilesKeepTheBuiltInValues) {
    AllowLog("[GameConfig]");
    AllowLog("Text resource not found");
    EXPECT_FALSE(GameConfig::LoadSettings(*gm));
    EXPECT_FALSE(GameConfig::LoadCatalogue(*gm));
    EXPECT_TRUE(engine::Log::Contains("[GameConfig] No settings file", engine::LogLevel::Error));

    // The first value is valid and the second is not, so a loader that applied values as it read
    // them would leave 4 in the field checked against 10 below.
    dir.Write("config/game.json", R"({"COMPLETED_STAGES_EARN_GOLD": 4, "GOLD_REWARD_FREE_COIN": "many"})");
    dir.Write("levels/catalogue.json", R"({"packs": [{"packName": 3}], "levels": []})");
    EXPECT_FALSE(GameConfig::LoadSettings(*gm));
    EXPECT_FALSE(GameConfig::LoadCatalogue(*gm));
    EXPECT_TRUE(engine::Log::Contains("cannot be read", engine::LogLevel::Error));
    EXPECT_EQ(gm->COMPLETED_STAGES_EARN_GOLD, 10);
    EXPECT_EQ(gm->GOLD_REWARD_FREE_COIN, 30);
    EXPECT_EQ(gm->TOTAL_SHUFFLE_GIRD_ONE_LEVEL, 10);
    EXPECT_EQ(gm->GOLD_REWARD_COMPLETED_WORD, 60);
    EXPECT_EQ(gm->GOLD_REWARD_DAILY_CHALLENGE, 60);
    EXPECT_TRUE(gm->rewardDailyGifts.empty());
    EXPECT_FALSE(gm->makeLevelPosition);
    EXPECT_EQ(gm->dataDefaultFirstPlayGame.lastLevel, 1);
    EXPECT_TRUE(gm->allLevel.empty());
}

// A number no int holds, or nesting past the limit, refuses the whole file before anything converts.
TEST_F(GameConfigTest, FilesPastTheReadersLimitsAreRefusedWithTheReason) {
    AllowLog("[GameConfig]");
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    };
    // An int ends at 2147483647 and -2147483648, which each number here passes. The 200 brackets
    // are balanced, so only their depth is wrong.
    const std::vector<Case> cases = {
        {"config/game.json", R"({"COMPLETED_STAGES_EARN_GOLD": 1e12})", "outside the integer range"},
        {"config/game.json", R"({"rewardDailyGifts": [10, -3000000000]})", "outside the integer range"},
        {"levels/catalogue.json", R"({"levels":[{"ID":3e9,"textAsset":"levels/1"}]})", "outside the integer range"},
        {"levels/catalogue.json", R"({"packs":[{"index":-1e300}]})", "outside the integer range"},
        {"levels/catalogue.json", R"({"levels":)" + std::string(200, '[') + std::string(200, ']') + "}",
         "nested deeper than 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // Four cases expect the same reason, so a line left by an earlier one would satisfy the
        // check.
        engine::Log::Clear();
        dir.Write(c.file, c.text);
        const bool settings = std::string_view(c.file) == "config/game.json";
        EXPECT_FALSE(settings ? GameConfig::LoadSettings(*gm) : GameConfig::LoadCatalogue(*gm));
        EXPECT_TRUE(engine::Log::Contains(c.reason, engine::LogLevel::Error));
        EXPECT_EQ(gm->COMPLETED_STAGES_EARN_GOLD, 10);
        EXPECT_TRUE(gm->rewardDailyGifts.empty());
        EXPECT_TRUE(gm->allLevel.empty());
        EXPECT_TRUE(gm->packsData.empty());
        std::filesystem::remove(dir.path() / c.file);
    }
}

// Nothing is announced with AllowLog, so a warning about the absent hint file would fail this
// test.
TEST_F(GameConfigTest, PartialFilesSetOnlyWhatTheyName) {
    dir.Write("config/game.json", R"({"GOLD_REWARD_DAILY_CHALLENGE": 75, "dataDefaultFirstPlayGame": {"gold": 5}})");
    dir.Write("levels/catalogue.json",
              R"({"packs":[{"packName":"P","index":0}],"levels":[{"ID":1,"levelName":"One","textAsset":"levels/1"}]})");
    ASSERT_TRUE(GameConfig::LoadSettings(*gm));
    ASSERT_TRUE(GameConfig::LoadCatalogue(*gm));
    EXPECT_EQ(gm->GOLD_REWARD_DAILY_CHALLENGE, 75);
    EXPECT_EQ(gm->COMPLETED_STAGES_EARN_GOLD, 10);
    EXPECT_EQ(gm->dataDefaultFirstPlayGame.gold, 5);
    EXPECT_EQ(gm->dataDefaultFirstPlayGame.lastLevel, 1);  // built-in value kept
    ASSERT_EQ(gm->allLevel.size(), 1u);
    // The name is the last part of the path "levels/1".
    EXPECT_EQ(gm->allLevel[0].textAsset.name, "1");
    EXPECT_FALSE(gm->allLevel[0].levelHintAsset);  // the hint file is optional
    EXPECT_EQ(gm->packsData[0].packName, "P");
}

}  // namespace
