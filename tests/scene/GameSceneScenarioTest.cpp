/*
 * Runs the whole game scene against a store file on disk and follows it over several starts. Start
 * sets the clock, opens the store, binds Prefs to it, builds the scene and runs some frames;
 * Shutdown takes these down in reverse. Because the file stays in the temporary folder between the
 * two, a later Start sees what an earlier one saved. One test follows the gold and the daily gift
 * across restarts, the other checks the links between the scene's objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "board/WordHexaContainerManager.h"
#include "game/GameManager.h"
#include "model/GameSession.h"
#include "scene/GameScene.h"
#include "support/EngineGlobals.h"
#include "support/StandIns.h"
#include "support/TempDir.h"
#include "ui/PopupManager.h"

namespace {

// Boots the real scene headless on a store file, the way the program does, and restarts it.
class GameSceneScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals(7);
        storeFile = dir.path() / "velmora.sqlite";
    }
    // Shutdown may already have run inside the test; a second call only resets empty pointers. The
    // log is checked after it, so warnings raised while the scene is destroyed count too.
    void TearDown() override {
        Shutdown();
        logs.FailOnUnexpected();
        RestoreEngineGlobals();
    }
    // Call Shutdown before starting again, or the old store is destroyed while the old scene still
    // lives. The returned reference is valid only until that Shutdown.
    GameManager& Start(const engine::DateTime& now, long frames = 30) {
        engine::Clock::StartAt(now);
        store = std::make_unique<engine::KeyValueStore>(storeFile);
        engine::Prefs::Bind(store.get());
        scene = std::make_unique<engine::Scene>();
        {
            // The inner braces end the batch before the first frame runs.
            engine::Scene::Batch batch(*scene);
            BuildGameScene(*scene, session);
        }
        engine::HeadlessRunner(*scene).RunFrames(frames);
        GameManager* gm = scene->FindObjectOfType<GameManager>();
        // GoogleTest's fatal ASSERT cannot be used in a function that returns a value, hence
        // EXPECT.
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    void Shutdown() {
        // The scene goes first, while the store is still there for it, and Prefs is unbound before
        // the store is freed so that it never points at a dead one.
        scene.reset();
        engine::Prefs::Bind(nullptr);
        store.reset();
    }
    std::string LastPopup() const { return NewestPopup(); }

    LogWatch logs;
    TempDir dir;
    std::filesystem::path storeFile;
    GameSession session;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(GameSceneScenarioTest, FirstStartThenRestartOnTheSameStore) {
    GameManager& first = Start({2026, 12, 23, 21, 30, 0});
    EXPECT_EQ(LastPopup(), "gift");
    EXPECT_EQ(first.goldText->text, "200");
    first.UpdateGold(-40, false);
    Shutdown();

    // What reached the file.
    {
        // Opened only after Shutdown, and closed by the braces before the next Start opens the
        // same file. The gold is 200 - 40 = 160.
        engine::KeyValueStore reopened(storeFile);
        DataInGame d;
        ASSERT_TRUE(engine::FromJsonText(reopened.GetString("Data"), d));
        EXPECT_EQ(d.gold, 160);
        EXPECT_EQ(d.lastLevel, 1);
        EXPECT_EQ((std::tuple{d.yearGift, d.monthGift, d.dayGift}), (std::tuple{2026, 12, 23}));
    }

    // Later the same day: the profile is loaded and no second gift is offered.
    GameManager& second = Start({2026, 12, 23, 23, 59, 0});
    EXPECT_EQ(LastPopup(), "");
    EXPECT_EQ(second.GetDataInGame().gold, 160);
    EXPECT_EQ(second.goldText->text, "160");
    EXPECT_EQ(second.allLevel.size(), 200u);
    Shutdown();

    // The next morning the gift is due again.
    Start({2026, 12, 24, 8, 0, 0});
    EXPECT_EQ(LastPopup(), "gift");
}

TEST_F(GameSceneScenarioTest, SceneIsWiredForTheController) {
    GameManager& gm = Start({2026, 12, 23, 10, 0, 0}, 1);
    EXPECT_EQ(gm.textInfors.size(), 2u);
    for (const auto& label : gm.textInfors) EXPECT_TRUE(label);
    EXPECT_TRUE(gm.goldText && gm.goldContainer && gm.goldIconPoint && gm.freeGoldPoint);
    EXPECT_EQ(gm.GetGoldIconPoint(), gm.goldIconPoint.get());
    EXPECT_EQ(gm.GetPacksData().size(), 20u);
    EXPECT_EQ(gm.GetPacksData()[1].index, 1);
    // IDs and asset names count from 1 in list order, so index 0 holds level 1.
    for (std::size_t k = 0; k < gm.GetAllLevel().size(); ++k) {
        const LevelData& level = gm.GetAllLevel()[k];
        EXPECT_EQ(level.ID, static_cast<int>(k + 1));
        EXPECT_EQ(level.textAsset.name, std::to_string(k + 1));
        EXPECT_TRUE(engine::Resources::Exists(level.textAsset.path));
        ASSERT_TRUE(level.levelHintAsset);
        EXPECT_TRUE(engine::Resources::Exists(level.levelHintAsset->path));
    }
    EXPECT_FALSE(engine::EventSystem::Of(*scene).multiTouchEnabled());
    // The scene's one controller is the one the board's parts were handed.
    WordHexaContainerManager* board = scene->FindObjectOfType<WordHexaContainerManager>();
    ASSERT_NE(board, nullptr);
    // The link is checked from both ends, board to manager and manager to board.
    EXPECT_EQ(board->gameManager.Peek(), &gm);
    EXPECT_EQ(gm.boardManager.Peek(), board);
    EXPECT_FALSE(engine::Log::Contains("[GameConfig]", engine::LogLevel::Error));
}

}  // namespace
