#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <fstream>
#include <functional>

#include "board/BoardTestScene.h"
#include "engine/core/Log.h"
#include "hints/LevelHint.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintLayer.h"
#include "hints/WordHintTile.h"
#include "hints/WordHintTileManager.h"
#include "save/JsonArray.h"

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
    // Parked out of view (the board's edges may have moved since, by a fraction of a unit).
    for (const auto& l : layers) {
        EXPECT_NEAR(l->GetRectT()->position().x, WordHexaContainerManager::kParkPosition.x, 1.0f);
        EXPECT_NEAR(l->GetRectT()->position().y, WordHexaContainerManager::kParkPosition.y, 1.0f);
    }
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
    EXPECT_NEAR(layers[1]->GetRectT()->localScale.x, WordHexaContainer::kWaitingScale * layers[1]->fitScale, 1e-3f);
    EXPECT_NEAR(layers[0]->GetRectT()->localScale.x, layers[0]->fitScale, 1e-4f);
    EXPECT_NEAR(board->ScaleContainer, layers[0]->fitScale, 1e-4f);
    EXPECT_EQ(layers[0]->GetRectT()->anchoredPosition, layers[0]->fitPosition);
    EXPECT_FALSE(layers[1]->canvasGroup()->blocksRaycasts);
    // Every tile of layer 0 has grown in with its letter and knows its hint slot.
    for (const auto& t : layers[0]->GetWordHexaObjsInGame()) {
        EXPECT_TRUE(t->gameObject().activeSelf());
        EXPECT_NEAR(t->GetRectT()->localScale.x, 1.0f, 1e-4f);
        EXPECT_TRUE(t->wordImage->gameObject().activeSelf());
        EXPECT_TRUE(t->Target);
    }
    // The hint panel's current layer is board layer 0 (its entries run the other way).
    WordHintTileManager* hints = game->hintManager.get();
    ASSERT_EQ(hints->wordHintLayers.size(), 3u);
    EXPECT_EQ(hints->currentWordHintLayer, hints->wordHintLayers[2]);
    EXPECT_EQ(layers[0]->wordHintLayer, hints->wordHintLayers[2]);
    for (WordData* w : layers[0]->GetWordData()) EXPECT_TRUE(hints->clueLines.count(w) && hints->clueLines.at(w)) << w->word;
}

// The whole template scaled into the area left a small layer in a third of it. The open layer's own
// tiles fill the area on its tighter side, centred, and none reaches outside it.
TEST_F(BoardOpening, TheOpenLayersOwnTilesFillTheBoardArea) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    ASSERT_EQ(board->GetWordHexaContainersInLevel().size(), 3u);
    const auto area = board->rectT->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& t : Layer()->GetWordHexaObjsInGame())
        for (const engine::Vec2 c : t->GetRectT()->GetWorldCorners()) {
            left = std::min(left, c.x), right = std::max(right, c.x);
            bottom = std::min(bottom, c.y), top = std::max(top, c.y);
        }
    const float tolerance = 0.5f;
    EXPECT_GE(left, area[0].x - tolerance);
    EXPECT_LE(right, area[2].x + tolerance);
    EXPECT_GE(bottom, area[0].y - tolerance);
    EXPECT_LE(top, area[1].y + tolerance);
    const bool fillsWidth = std::abs((right - left) - (area[2].x - area[0].x)) < 1.0f;
    const bool fillsHeight = std::abs((top - bottom) - (area[1].y - area[0].y)) < 1.0f;
    EXPECT_TRUE(fillsWidth || fillsHeight || Layer()->fitScale == WordHexaContainerManager::kMaxFitScale)
        << "tiles " << right - left << " x " << top - bottom;
    EXPECT_NEAR((left + right) / 2, (area[0].x + area[2].x) / 2, tolerance);
    EXPECT_NEAR((bottom + top) / 2, (area[0].y + area[1].y) / 2, tolerance);
}

// The fit itself: the tighter side decides, the box is centred, and a tiny board is not blown up.
TEST(BoardFit, TheTighterSideDecidesAndTheBoxIsCentred) {
    const struct {
        engine::Rect bounds, area;
        float scale;
        engine::Vec2 position;
    } cases[] = {
        {{-50, -100, 100, 200}, {-500, -300, 1000, 600}, 1.5f, {0, 0}},          // capped
        {{0, 0, 400, 200}, {-500, -300, 1000, 600}, 1.5f, {-300, -150}},         // capped, shifted to centre
        {{-100, -400, 200, 800}, {-500, -300, 1000, 600}, 0.75f, {0, 0}},        // height decides
        {{-400, -100, 800, 200}, {-200, -300, 400, 600}, 0.5f, {0, 0}},          // width decides
        {{-400, -100, 800, 200}, {0, -300, 400, 600}, 0.5f, {200, 0}},           // an off-centre area
    };
    for (const auto& c : cases) {
        float scale = 0;
        engine::Vec2 position;
        WordHexaContainerManager::Fit(c.bounds, c.area, WordHexaContainerManager::kMaxFitScale, scale, position);
        EXPECT_NEAR(scale, c.scale, 1e-5f);
        EXPECT_NEAR(position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(position.y, c.position.y, 1e-3f);
    }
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

// Cut in the middle of a layer's fade-back: the pooled layer must come back whole, not go on fading.
TEST_F(BoardOpening, ResetMidFadeLeavesNoAnimationBehind) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(runner->RunUntil([&] { return board->gameState == GameState::WAIT_RUN_ANIMATION_HIDE_LAYER; }, 600));
    Frames(10);
    WordHexaContainer* fading = board->GetWordHexaContainersInLevel()[2].get();
    ASSERT_LT(fading->canvasGroup()->alpha, 0.9f);
    board->Reset();

    game->PlayGameSelectedLevel(1);
    Frames(12);  // built, and layer 2 is still opening
    ASSERT_EQ(board->GetWordHexaContainersInLevel()[2].get(), fading);
    ASSERT_EQ(board->gameState, GameState::WAIT_RUN_ANIMATION_BEGIN_GAME);
    EXPECT_NEAR(fading->canvasGroup()->alpha, 1.0f, 1e-4f);
    EXPECT_NEAR(fading->GetRectT()->localScale.x, fading->fitScale, 1e-4f);
}

// A resumed level whose first word is found: numbering starts with the first word left, the found word
// has no tiles, and its hint slot takes no tile as a target.
TEST_F(BoardOpening, ResumedLayerPlacesOnlyTheWordsLeft) {
    Build(FixtureAssets());
    game->SetCurrentLevelData(0);
    game->GetCurrentLevelData()->wordsInLevel.front().completed = true;  // CAT
    game->GetCurrentLevelData()->SaveFoundWord();
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    WordHexaContainer* layer = Layer();
    EXPECT_EQ(layer->wordHexasLayer.count("CAT"), 0u);
    EXPECT_EQ(layer->totalCharRemainInLevel, 14);
    const auto& tiles = layer->GetWordHexaObjsInGame();
    ASSERT_EQ(tiles.size(), 14u);
    const std::vector<std::pair<std::string, int>> numbering = {{"TOP", 0}, {"COT", 1}, {"DOLPHINS", 2}};
    std::size_t at = 0;
    for (const auto& [word, number] : numbering) {
        const auto& placed = layer->wordHexasLayer.at(word);
        for (std::size_t k = 0; k < placed.size(); ++k, ++at) {
            EXPECT_EQ(tiles[at].get(), placed[k].get()) << word;  // word by word, in letter order
            EXPECT_EQ(tiles[at]->keyWord, number) << word;
            EXPECT_EQ(tiles[at]->GetFullWord(), word);
        }
    }
    for (const auto& slot : layer->wordHintLayer->wordHintContainersInGame) {
        if (slot->GetWordFull() != "CAT") continue;
        for (int k = 0; k < 3; ++k)
            for (const auto& t : tiles) EXPECT_NE(t->Target.get(), slot->GetWordHintTile(k));
    }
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
    // Three dropped layers, one win: only one delayed win step is waiting on the controller.
    EXPECT_EQ(scene->RunningRoutineCount(game), 1u);
}

// A position file that cannot serve the level sends the player back to the menu with an error that
// names the level and the file.
class BoardPositionFailure : public BoardSceneFixture {
protected:
    // A copy of the fixture with its position file replaced (or left out) and then `edit` applied.
    void WithPositionFile(const std::string& text, bool write = true,
                          const std::function<void(const std::filesystem::path&)>& edit = {}) {
        dir = std::filesystem::temp_directory_path() / ("velmora_board_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(FixtureAssets(), dir, std::filesystem::copy_options::recursive);
        std::filesystem::remove(dir / "LevelPosition/1_Position.json");
        if (write) std::ofstream(dir / "LevelPosition/1_Position.json") << text;
        if (edit) edit(dir);
        AllowFixtureGaps();
        AllowLog("[WordHexaContainerManager] Level 1");
        AllowLog("Text resource not found: LevelPosition/1_Position");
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

// Texts that cannot be decoded at any depth of the file; none may read as "every word already found".
struct BrokenPositionCase {
    const char* name;
    std::function<std::string(std::vector<std::string> layers)> file;
};
void PrintTo(const BrokenPositionCase& c, std::ostream* os) { *os << c.name; }

class BoardBrokenPositionFile : public BoardPositionFailure,
                                public ::testing::WithParamInterface<BrokenPositionCase> {};

TEST_P(BoardBrokenPositionFile, IsRefusedNotWon) {
    std::ifstream in(FixtureAssets() / "LevelPosition/1_Position.json");
    const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WithPositionFile(GetParam().file(JsonArray::FromJson<std::string>(full)));
    ExpectBackOnMenu();
    EXPECT_TRUE(engine::Log::Contains("cannot be read", engine::LogLevel::Error));
}

std::string WithFirstBoard(std::vector<std::string> layers, const std::string& board) {
    auto boards = JsonArray::FromJson<std::string>(layers[0]);
    boards[0] = board;
    layers[0] = JsonArray::ToJson(boards);
    return JsonArray::ToJson(layers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardBrokenPositionFile,
    ::testing::Values(
        BrokenPositionCase{"File", [](std::vector<std::string>) { return std::string("{\"private_ad\":[\"x\""); }},
        BrokenPositionCase{"Layer",
                           [](std::vector<std::string> layers) {
                               layers[0] = "not a layer";
                               return JsonArray::ToJson(layers);
                           }},
        BrokenPositionCase{"Board",
                           [](std::vector<std::string> layers) { return WithFirstBoard(layers, "{\"private_ad\":"); }},
        BrokenPositionCase{"Word",
                           [](std::vector<std::string> layers) {
                               return WithFirstBoard(layers, JsonArray::ToJson(std::vector<std::string>{"[1,2]"}));
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// Boards that decode but could never be played out: every board of the first layer is edited alike,
// whichever the level draws.
struct UnplayableBoardCase {
    const char* name;
    std::function<void(LevelPositionCodec::Board&)> edit;
    const char* reason;
};
void PrintTo(const UnplayableBoardCase& c, std::ostream* os) { *os << c.name; }

class BoardUnplayablePositionFile : public BoardPositionFailure,
                                    public ::testing::WithParamInterface<UnplayableBoardCase> {};

TEST_P(BoardUnplayablePositionFile, IsRefusedNamingTheCell) {
    std::ifstream in(FixtureAssets() / "LevelPosition/1_Position.json");
    const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto layers = JsonArray::FromJson<std::string>(full);
    auto boards = JsonArray::FromJson<std::string>(layers[0]);
    for (std::string& text : boards) {
        auto board = LevelPositionCodec::DecodeBoard(text, {});
        ASSERT_TRUE(board && board->size() >= 2 && !(*board)[0].empty() && !(*board)[1].empty());
        GetParam().edit(*board);
        text = LevelPositionCodec::EncodeBoard(*board);
    }
    layers[0] = LevelPositionCodec::WrapBoardTexts(boards);
    WithPositionFile(JsonArray::ToJson(layers));
    ExpectBackOnMenu();
    EXPECT_TRUE(engine::Log::Contains(GetParam().reason, engine::LogLevel::Error)) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardUnplayablePositionFile,
    ::testing::Values(
        UnplayableBoardCase{"CellOffTheTemplate", [](LevelPositionCodec::Board& b) { b[0][0].x = 99; },
                            "is no tile of the board"},
        UnplayableBoardCase{"TwoLettersOnOneTile",
                            [](LevelPositionCodec::Board& b) {
                                b[1][0].x = b[0][0].x;
                                b[1][0].y = b[0][0].y;
                            },
                            "carries two letters"},
        UnplayableBoardCase{"LetterNotOfItsWord",
                            [](LevelPositionCodec::Board& b) { b[0].back().letter = b[0].back().letter == "Q" ? "Z" : "Q"; },
                            "not a letter of"},
        UnplayableBoardCase{"MoreCellsThanLetters",
                            [](LevelPositionCodec::Board& b) {
                                WordHexaCell moved = b[1].front();  // a tile of its own, given to the first word
                                b[1].erase(b[1].begin());
                                moved.keyWord = b[0].back().keyWord;
                                moved.letter = b[0].back().letter;
                                b[0].push_back(moved);
                            },
                            "not a letter of"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardPositionFailure, LayerWithoutBoards) {
    WithPositionFile(JsonArray::ToJson(std::vector<std::string>{JsonArray::ToJson(std::vector<std::string>{}),
                                                                "{\"private_ad\":[]}", "{\"private_ad\":[]}"}));
    ExpectBackOnMenu();
}

// A word file that cannot give the level its words fails the same way, the error naming the word
// file: an empty board would sit there, never won.
class BoardWordFileFailure : public BoardPositionFailure {
protected:
    void ExpectFailure(const std::function<void(const std::filesystem::path&)>& breakIt, const std::string& file,
                       const std::string& reason) {
        std::ifstream in(FixtureAssets() / "LevelPosition/1_Position.json");
        WithPositionFile(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), true, breakIt);
        game->PlayGameSelectedLevel(1);
        Frames(30);
        EXPECT_EQ(Screen(), "menu");
        EXPECT_FALSE(game->Play);
        EXPECT_EQ(board->GetCurrentWordHexaLayer(), nullptr);
        const std::string line =
            std::string("[WordHexaContainerManager] Level 1: ").append(reason).append(" (").append(file).append(")");
        EXPECT_TRUE(engine::Log::Contains(line, engine::LogLevel::Error)) << line;
    }
};

TEST_F(BoardWordFileFailure, EmptyWordFile) {
    ExpectFailure([](const std::filesystem::path& d) { std::ofstream(d / "levels/1.txt", std::ios::trunc) << " \r\n"; },
                  "levels/1.txt", "the word file is empty");
}

TEST_F(BoardWordFileFailure, RefusedFileName) {
    ExpectFailure(
        [](const std::filesystem::path& d) {
            std::ifstream in(d / "levels/catalogue.json");
            std::string catalogue((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string from = "\"textAsset\": \"levels/1\"";
            ASSERT_NE(catalogue.find(from), std::string::npos);
            catalogue.replace(catalogue.find(from), from.size(), "\"textAsset\": \"levels/../../1\"");
            std::ofstream(d / "levels/catalogue.json", std::ios::trunc) << catalogue;
        },
        "levels/../../1.txt", "the file name is refused: it would leave the data folder");
}

}  // namespace
