#include <gtest/gtest.h>

#include <fstream>

#include "board/BoardTestScene.h"
#include "engine/Log.h"
#include "hints/LevelHint.h"
#include "hints/WordHintTile.h"
#include "hints/WordHintTileManager.h"
#include "ui/JsonArray.h"

namespace {

class BoardOpening : public BoardSceneFixture {};

// Layers open from the last down to the first; each but layer 0 is put back behind; layer 0 ends on
// top, open, with the clue lines of its words.
TEST_F(BoardOpening, ThreeLayersOpenFromTheLastDown) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    EXPECT_EQ(board->GetCurrentWordHexaLayer(), nullptr);  // nothing to touch while building
    Frames(1);
    const auto& layers = board->GetWordHexaContainersInLevel();
    ASSERT_EQ(layers.size(), 3u);
    for (const auto& l : layers) EXPECT_EQ(l->GetRectT()->position(), WordHexaContainerManager::kParkPosition);
    EXPECT_EQ(layers[0]->GetWordHexaObjsInGame().size(), 17u);  // CAT TOP COT DOLPHINS

    std::vector<int> openedOrder;
    std::vector<int> hiddenOrder;
    GameState last = GameState::NONE;
    ASSERT_TRUE(runner->RunUntil(
        [&] {
            if (board->gameState != last) {
                last = board->gameState;
                if (last == GameState::WAIT_RUN_ANIMATION_BEGIN_GAME) openedOrder.push_back(board->WordHexaContainerIndex);
                if (last == GameState::WAIT_RUN_ANIMATION_HIDE_LAYER) hiddenOrder.push_back(board->WordHexaContainerIndex);
            }
            return openedOrder.size() == 3 && board->gameState == GameState::NONE;
        },
        600));
    EXPECT_EQ(openedOrder, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(hiddenOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(Layer(), layers[0].get());
    // Layer 0 is drawn on top; the others wait behind it, faded and smaller.
    EXPECT_EQ(layers[0]->gameObject().GetSiblingIndex(), static_cast<int>(board->gameObject().childCount()) - 1);
    EXPECT_NEAR(layers[1]->canvasGroup()->alpha, 0.3f, 1e-3f);
    EXPECT_NEAR(layers[1]->GetRectT()->localScale.x, 0.8f, 1e-3f);
    EXPECT_NEAR(layers[0]->GetRectT()->localScale.x, board->ScaleContainer, 1e-4f);
    EXPECT_EQ(layers[0]->GetRectT()->anchoredPosition, engine::Vec2(0, 0));
    EXPECT_FALSE(layers[1]->canvasGroup()->blocksRaycasts);
    // Every tile of layer 0 has grown in with its letter and knows its hint slot.
    for (const auto& t : layers[0]->GetWordHexaObjsInGame()) {
        EXPECT_TRUE(t->gameObject().activeSelf());
        EXPECT_NEAR(t->GetRectT()->localScale.x, 1.0f, 1e-4f);
        EXPECT_TRUE(t->wordImage->gameObject().activeSelf());
        EXPECT_TRUE(t->Target);
    }
    // The hint panel's current layer is board layer 0 (its entries run the other way).
    WordHintTileManager* hints = WordHintTileManager::Instance();
    ASSERT_EQ(hints->wordHintLayers.size(), 3u);
    EXPECT_EQ(hints->currentWordHintLayer, hints->wordHintLayers[2]);
    EXPECT_EQ(layers[0]->wordHintLayer, hints->wordHintLayers[2]);
    for (WordData* w : layers[0]->GetWordData()) EXPECT_TRUE(w->LevelHint) << w->word;
}

// Leaving mid-opening stops the sequence; the next level starts clean from the pool.
TEST_F(BoardOpening, ResetCutsTheSequenceAndLayersAreReused) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    Frames(20);
    ASSERT_NE(board->gameState, GameState::NONE);
    board->Reset();
    EXPECT_EQ(board->gameState, GameState::NONE);
    EXPECT_EQ(board->GetCurrentWordHexaLayer(), nullptr);
    Frames(60);
    EXPECT_EQ(board->gameState, GameState::NONE);
    for (const auto& l : board->wordHexaContainerList) EXPECT_FALSE(l->gameObject().activeSelf());

    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(board->wordHexaContainerList.size(), 3u);  // pooled, not made again
    EXPECT_NEAR(board->GetWordHexaContainersInLevel()[0]->canvasGroup()->alpha, 1.0f, 1e-4f);
}

// A level whose every word was found in an earlier run is won 0.2 s after its set-up.
TEST_F(BoardOpening, AllWordsAlreadyFoundWinsAtOnce) {
    Build(FixtureAssets());
    game->SetCurrentLevelData(0);
    for (WordData& w : game->GetCurrentLevelData()->wordsInLevel) w.completed = true;
    game->GetCurrentLevelData()->SaveFoundWord();
    game->PlayGameSelectedLevel(1);
    Frames(2);
    EXPECT_TRUE(board->GetWordHexaContainersInLevel().empty());
    EXPECT_TRUE(game->Play);
    Seconds(0.25f);
    EXPECT_FALSE(game->Play);
}

// A position file that cannot serve the level sends the player back to the menu with an error that
// names the level and the file.
class BoardPositionFailure : public BoardSceneFixture {
protected:
    void WithPositionFile(const std::string& text, bool write = true) {
        dir = std::filesystem::temp_directory_path() / ("velmora_board_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(FixtureAssets(), dir, std::filesystem::copy_options::recursive);
        std::filesystem::remove(dir / "LevelPosition/1_Position.json");
        if (write) std::ofstream(dir / "LevelPosition/1_Position.json") << text;
        Build(dir);
    }
    void TearDown() override {
        BoardSceneFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    void ExpectBackOnMenu() {
        game->PlayGameSelectedLevel(1);
        Frames(30);
        EXPECT_EQ(Screen(), "menu");
        EXPECT_TRUE(engine::Log::Contains("Level 1", engine::LogLevel::Error));
        EXPECT_TRUE(engine::Log::Contains("LevelPosition/1_Position", engine::LogLevel::Error));
        EXPECT_FALSE(game->Play);
        EXPECT_EQ(board->GetCurrentWordHexaLayer(), nullptr);
        EXPECT_EQ(board->gameState, GameState::NONE);
    }
    std::filesystem::path dir;
};

TEST_F(BoardPositionFailure, MissingFile) {
    WithPositionFile("", false);
    ExpectBackOnMenu();
}

TEST_F(BoardPositionFailure, FewerLayersThanTheLevel) {
    std::ifstream in(FixtureAssets() / "LevelPosition/1_Position.json");
    const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto layers = JsonArray::FromJson<std::string>(full);
    layers.pop_back();
    WithPositionFile(JsonArray::ToJson(layers));
    ExpectBackOnMenu();
}

TEST_F(BoardPositionFailure, LayerWithoutBoards) {
    WithPositionFile(JsonArray::ToJson(std::vector<std::string>{JsonArray::ToJson(std::vector<std::string>{}),
                                                                "{\"private_ad\":[]}", "{\"private_ad\":[]}"}));
    ExpectBackOnMenu();
}

}  // namespace
