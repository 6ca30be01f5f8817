#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "model/GameSession.h"
#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "board/BoosterManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "features/AchievementScreenObj.h"
#include "game/GameManager.h"
#include "hints/LevelHint.h"
#include "hints/WordHintTile.h"
#include "scene/BoardSceneBuilder.h"
#include "scene/GameConfig.h"
#include "scene/HintSceneBuilder.h"
#include "support/EngineFixture.h"
#include "support/StandIns.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "support/BuildPaths.h"

// The game screen's board with its hint panel, effects and controller, on a chosen assets folder.
class BoardSceneFixture : public EngineFixture {
protected:
    static std::filesystem::path FixtureAssets() {
        return std::filesystem::path(VELMORA_SOURCE_ASSETS).parent_path() / "tests/fixtures/board/assets";
    }
    static std::filesystem::path GameAssets() { return BuiltAssets(); }

    void SetUp() override {
        EngineFixture::SetUp();
        previousRoot = engine::Resources::Root();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Resources::SetRoot(previousRoot);
    }

    GameSession session;
    void Build(const std::filesystem::path& assets) {
        if (assets == FixtureAssets()) AllowFixtureGaps();
        engine::Resources::SetRoot(assets);
        engine::Scene::Batch batch(*scene);  // the stand-ins are listed before the controller starts up
        const BoardPlayScene built = BuildBoardPlayScene(*scene, session);
        AddStandInPopups(*scene);
        board = built.board;
        game = built.game;
    }

    // The fixture folder holds levels and boards only: the game runs on its built-in settings, with
    // no pictures, and measures text without font files.
    void AllowFixtureGaps() {
        AllowLog("config/game");
        AllowLog("Font not found");
        AllowLog("[SpriteLoader] Image not found");
    }

    engine::EventSystem& Events() { return engine::EventSystem::Of(*scene); }
    WordHexaContainer* Layer() { return board->GetCurrentWordHexaLayer(); }
    std::string Screen() { return ScreenObjFrameWork::ScreenObjManager::Instance()->CurrentScreenId(); }

    engine::Vec2 ScreenOf(WordHexaObj* tile) { return Events().WorldToScreen(tile->GetRectT()->position().xy()); }

    // Runs frames until the current layer is open for play.
    bool WaitForPlay(long maxFrames = 600) {
        return runner->RunUntil(
            [&] {
                return board->gameState == GameState::NONE && Layer() && Layer()->FinishAnimation && game->Play;
            },
            maxFrames);
    }

    // A press on the first tile, a move onto each further one (a frame each), optionally the release.
    void Drag(const std::vector<WordHexaObj*>& tiles, bool release = true) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (i == 0) Events().InjectPointerDown(ScreenOf(tiles[i]));
            else Events().InjectPointerMove(ScreenOf(tiles[i]));
            Frames(1);
        }
        if (release) {
            Events().InjectPointerUp(ScreenOf(tiles.back()));
            Frames(1);
        }
    }

    // The tiles placed for `word` on the current layer.
    std::vector<WordHexaObj*> TilesOf(const std::string& word) {
        std::vector<WordHexaObj*> out;
        auto it = Layer()->wordHexasLayer.find(word);
        if (it != Layer()->wordHexasLayer.end())
            for (const auto& t : it->second) out.push_back(t.get());
        return out;
    }

    std::filesystem::path previousRoot;
    WordHexaContainerManager* board = nullptr;
    GameManager* game = nullptr;
};
