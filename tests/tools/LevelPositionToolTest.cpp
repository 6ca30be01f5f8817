/*
 * Runs the level-position authoring tool from start to quit inside a real board scene and inspects
 * what it leaves in a temporary folder. StartAuthoring configures the controller and the writer
 * before play begins, RunToEnd steps frames until the tool asks the application to quit, and the
 * tests then read the writer's flags, the log and the files. Finished content is judged by
 * LevelChecker, while refused input must still end in a quit, with the failure flag and a reason
 * set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/BoardTestScene.h"
#include "board/LayerTemplateData.h"
#include "support/TempDir.h"
#include "tools/LevelChecker.h"
#include "tools/MakePositionCreateFile.h"
#include "tools/WordHexaContainerCreateLevelPosition.h"
#include "ui/JsonArray.h"

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The authored scene's board, hint panel and controller with the authoring switch on, writing into a
// temporary folder.
class LevelPositionToolTest : public BoardSceneFixture {
protected:
    TempDir out;
    MakePositionCreateFile* writer = nullptr;

    // The hook runs after Build and after the standard settings, so it finds the level list loaded
    // and can override any of them before start-up.
    void StartAuthoring(const fs::path& assets, int firstLevel, int boards,
                        const std::function<void(GameManager&)>& adjust = {}) {
        {
            engine::Scene::Batch outer(*scene);  // the switch goes in before the controller starts up
            Build(assets);
            game->makeLevelPosition = true;
            game->TOTAL_SHUFFLE_GIRD_ONE_LEVEL = boards;
            game->dataDefaultFirstPlayGame.lastLevel = firstLevel;
            if (adjust) adjust(*game);
            writer = board->gameObject().GetComponent<MakePositionCreateFile>();
            ASSERT_NE(writer, nullptr);
            writer->originPath = out.path().string();
        }
        // Play must wait for the block above to close: the batch ends with it, and only then has
        // the controller started with these settings.
        game->PlayGameLastLevel();
    }
    // The frame limit turns a tool that never quits into a false result instead of a hanging test.
    bool RunToEnd(long maxFrames = 200000) {
        return runner->RunUntil([] { return engine::Application::QuitRequested(); }, maxFrames);
    }
};
}  // namespace

TEST_F(LevelPositionToolTest, WritesEveryLayerOfEveryLevelAndStops) {
    StartAuthoring(FixtureAssets(), 1, 4);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(writer->finished);
    EXPECT_FALSE(writer->failed) << writer->failure;
    EXPECT_EQ(writer->filesWritten, static_cast<int>(game->GetAllLevel().size()));
    EXPECT_TRUE(engine::Log::Contains("Create Level Position Success"));
    EXPECT_TRUE(engine::Log::Contains("Create File Json Position Success"));

    // The file of a level with k layers holds k layer texts, each with exactly T boards, and every
    // board passes the same checks as the shipped content.
    std::vector<std::string> layers;
    ASSERT_TRUE(JsonArray::TryFromJson(Slurp(out.path() / "1_Position.json"), layers));
    EXPECT_EQ(layers.size(), 3u);
    const LevelChecker checker(LayerTemplateData::Get(), 4, out.path());
    for (const auto& level : game->GetAllLevel()) {
        const auto faults = checker.CheckLevel(level);
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(faults.empty()) << "level " << level.ID << ": " << faults.front().message;
    }
    // The profile's counter moved on once per file before the run stopped.
    EXPECT_EQ(game->GetDataInGame().lastLevel, static_cast<int>(game->GetAllLevel().size()));
}

TEST_F(LevelPositionToolTest, DeadEndsLogTheShareOfBoardsFinishedAndTryAgain) {
    EXPECT_EQ(WordHexaContainerCreateLevelPosition::ProgressLine(3, 10), "Proccess : 30%");
    // The share is printed with full double precision: 1 of 3 gives 17 significant digits, while 3
    // of 10 gives a bare 30.
    EXPECT_EQ(WordHexaContainerCreateLevelPosition::ProgressLine(1, 3), "Proccess : 33.333333333333336%");
    EXPECT_EQ(WordHexaContainerCreateLevelPosition::ProgressLine(0, 10), "Proccess : 0%");

    // One word of 25 letters: random walks of that length run into dead ends again and again.
    TempDir assets;
    // Only the board data is copied; the levels folder is written by hand, so the catalogue holds
    // just this one level.
    fs::copy(FixtureAssets() / "board", assets.path() / "board", fs::copy_options::recursive);
    assets.Write("levels/1.txt", "Long\nABCDEFGHIJKLMNOPQRSTUVWXY\n");
    assets.Write("levels/1_hint.txt", "Long\nThe whole alphabet but one\n");
    assets.Write("levels/catalogue.json", R"({"packs":[{"packName":"P","index":0}],"levels":[{"ID":1,)"
                                          R"("levelName":"Long","textAsset":"levels/1","levelHintAsset":"levels/1_hint"}]})");
    StartAuthoring(assets.path(), 1, 2);
    ASSERT_TRUE(RunToEnd(400000));
    ASSERT_TRUE(writer->finished) << writer->failure;
    // Boards are random, so only the fixed start of the line can be expected, not a percentage.
    EXPECT_TRUE(engine::Log::Contains("Proccess : "));
    const LevelChecker checker(LayerTemplateData::Get(), 2, out.path());
    const auto faults = checker.CheckLevel(game->GetAllLevel()[0]);
    EXPECT_TRUE(faults.empty()) << faults.front().message;
}

TEST_F(LevelPositionToolTest, RefusesALayerWithAWordTwiceAndUnsafeFileNames) {
    TempDir assets;
    fs::copy(FixtureAssets() / "board", assets.path() / "board", fs::copy_options::recursive);
    assets.Write("levels/1.txt", "Twice\nCAT\nDOG\nCAT\n");
    assets.Write("levels/catalogue.json",
                 R"({"packs":[{"packName":"P","index":0}],"levels":[{"ID":1,"levelName":"Twice","textAsset":"levels/1"}]})");
    StartAuthoring(assets.path(), 1, 2);
    // A refusal also ends in a quit request, so reaching the end says nothing about success; the
    // flag below does.
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(writer->failed);
    EXPECT_NE(writer->failure.find("level 1"), std::string::npos) << writer->failure;
    EXPECT_NE(writer->failure.find("'CAT' twice"), std::string::npos) << writer->failure;
    // Nothing at all may be left behind, not even a partial file for the layer that was refused.
    EXPECT_TRUE(fs::is_empty(out.path()));

    // Both kinds of slash are refused on every platform, as are the parent folder and the empty
    // name.
    for (const char* name : {"../escape", "a/b", "..", "", "sub\\x"})
        EXPECT_FALSE(MakePositionCreateFile::IsPlainFileName(name)) << name;
    EXPECT_TRUE(MakePositionCreateFile::IsPlainFileName("17"));
}

TEST_F(LevelPositionToolTest, AFileNameThatWouldLeaveTheFolderIsRefused) {
    StartAuthoring(FixtureAssets(), 1, 2, [](GameManager& gm) {
        gm.allLevel[0].textAsset.name = "../../outside";
    });
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(writer->failed);
    EXPECT_NE(writer->failure.find("would leave"), std::string::npos) << writer->failure;
    // The name climbs two folders and the writer appends _Position.json, so an unchecked write
    // would land here, two levels above the output folder.
    EXPECT_FALSE(fs::exists(out.path().parent_path().parent_path() / "outside_Position.json"));
}
