/*
 * Feeds achievement settings through the config loader and AchievementGroupsFrom, and checks the
 * groups that come out. One test reads the shipped assets; the other starts from an empty
 * temporary directory and writes damaged files into it. Where a file is read from depends on the
 * resource root, so each test sets the root before it loads.
 */
#include <gtest/gtest.h>

#include <set>

#include "config/AchievementSettings.h"
#include "config/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "scene/AchievementSceneBuilder.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/BuildPaths.h"

namespace {

class AchievementConfigTest : public EngineFixture {
protected:
    // The root is static state of engine::Resources, so it must not go on pointing into this
    // test's directory, which goes away with the fixture.
    void TearDown() override {
        engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
        EngineFixture::TearDown();
    }
    TempDir dir;
};

// Every kind the game reports has a group, with targets that only grow.
TEST_F(AchievementConfigTest, TheShippedTablesCoverEveryKindInRisingTiers) {
    engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
    const std::vector<AchievementGroup> groups =
        AchievementGroupsFrom(config::Loader::Load<config::AchievementSettings>());
    std::set<int> kinds;
    for (const AchievementGroup& g : groups) {
        SCOPED_TRACE(AchievementsTypeName(g.achievementsType));
        kinds.insert(static_cast<int>(g.achievementsType));
        EXPECT_FALSE(g.nameAchievement.empty());
        EXPECT_GT(g.goldReward, 0);
        EXPECT_FALSE(g.icon.empty());
        ASSERT_FALSE(g.achievementObjects.empty());
        // Starting at 0 makes the first target at least 1; the strict comparison below then
        // refuses two equal targets in a row.
        int last = 0;
        for (std::size_t i = 0; i < g.achievementObjects.size(); ++i) {
            const AchievementObject& t = g.achievementObjects[i];
            // Levels count from 1 by position: the tier at index 0 is level 1.
            EXPECT_EQ(t.level, static_cast<int>(i) + 1);
            EXPECT_EQ(t.achievementsType, g.achievementsType);
            EXPECT_GT(t.numRequestComplete, last);
            EXPECT_EQ(t.numCurrentAchievement, 0);
            EXPECT_FALSE(t.inforAchievement.empty());
            last = t.numRequestComplete;
        }
    }
    // Comparing whole sets fails on a missing kind as well as on an extra one.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(AchievementConfigTest, FaultsInTheFileAreLoggedAndLeftOut) {
    engine::Resources::SetRoot(dir.path());
    AllowLog("[Config]");
    AllowLog("Text resource not found");
    auto load = [] { return AchievementGroupsFrom(config::Loader::Load<config::AchievementSettings>()); };
    // Without a file, the built-in groups are the shipped ones.
    EXPECT_EQ(load().size(), 10u);
    EXPECT_TRUE(engine::Log::Contains("No settings file config/achievements", engine::LogLevel::Error));

    // Of these four entries only the first survives. The second repeats kind 10, the third has a
    // kind above 10, and the fourth has no tiers.
    dir.Write("config/achievements.json", R"({"groups": [
        {"achievementsType": 10, "nameAchievement": "Play", "goldReward": 5,
         "achievementObjects": [{"numRequestComplete": 0, "inforAchievement": "Play"}, {"numRequestComplete": 4}]},
        {"achievementsType": 10, "nameAchievement": "Again", "achievementObjects": [{"numRequestComplete": 1}]},
        {"achievementsType": 42, "nameAchievement": "Unknown", "achievementObjects": [{"numRequestComplete": 1}]},
        {"achievementsType": 7, "nameAchievement": "Empty", "achievementObjects": []}]})");
    const std::vector<AchievementGroup> groups = load();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].nameAchievement, "Play");
    EXPECT_EQ(groups[0].achievementsType, AchievementsType::PLAYED);
    // The refused target 0 becomes the default 1 and its tier stays, so the targets run 1, 4.
    EXPECT_EQ(groups[0].achievementObjects[0].numRequestComplete, 1);
    EXPECT_EQ(groups[0].achievementObjects[0].achievementsType, AchievementsType::PLAYED);
    // The file gives no level; 2 follows from the tier's place in the list.
    EXPECT_EQ(groups[0].achievementObjects[1].level, 2);
    for (const char* line : {"groups 'Again' (kind 10) comes twice; it is left out.",
                             "groups[2].achievementsType 42 is outside 1 … 10; its entry is left out.",
                             "groups 'Empty' (kind 7) has no tiers; it is left out.",
                             "groups[0].achievementObjects[0].numRequestComplete 0 is outside 1 … 1000000000; the "
                             "default 1 is kept."})
        EXPECT_TRUE(engine::Log::Contains(line, engine::LogLevel::Error)) << line;

    // A list that isn't a list at all falls back to the ten built-in groups, whereas a list with
    // bad entries keeps only its good ones.
    dir.Write("config/achievements.json", R"({"groups": {"oops": 1}})");
    EXPECT_EQ(load().size(), 10u);
    EXPECT_TRUE(engine::Log::Contains("groups {\"oops\":1} is not a list; the built-in list is kept.", engine::LogLevel::Error));
}

}  // namespace
