/*
 * Assembles the playing board out of game objects and connects the controllers around it. Layers
 * and tiles are not built up front: two templates stored on the PrefabContainer make them on
 * demand from LayerTemplateData, and both go through the same tile-making helper. The board area
 * finds the clue lines and banner by name, so those have to be in the game screen before it is
 * built. Linking comes after all the parts exist, because it only copies pointers and small
 * callbacks between them.
 */
#include "scene/BoardSceneBuilder.h"

#include <string>

#include "levels/LayerTemplateData.h"
#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "board/BoosterManager.h"
#include "economy/CurveMove.h"
#include "economy/SpriteManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "features/GameScreenObj.h"
#include "game/GameManager.h"
#include "board/ShowWordSelected.h"
#include "hints/WordHintTileManager.h"
#include "scene/GameConfig.h"
#include "scene/HintSceneBuilder.h"
#include "ui/PopupManager.h"
#include "ui/PrefabContainer.h"
#include "ui/ScreenObjManager.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr engine::Color kLetterInk = engine::Color::FromRgba8(0x4A, 0x1F, 0x2E);
// With the centre pivot used below, the board's middle lies at 700 + 730 / 2 = 1065 below the top
// edge, so it spans 700 to 1430.
constexpr float kBoardTop = 700;
constexpr float kBoardHeight = 730;
constexpr float kBoardInset = 30;

GameObject* Child(GameObject& parent, const char* name, Vec2 size) {
    GameObject* obj = parent.CreateChild(name);
    obj->rect().sizeDelta = size;
    return obj;
}

// Reuses the scene's holder when there is one, so both templates land on the same object that is
// already in use.
PrefabContainer& EnsurePrefabs(engine::Scene& scene, GameObject& gameScreen) {
    if (auto* existing = scene.FindObjectOfType<PrefabContainer>(true)) return *existing;
    return *gameScreen.CreateChild("PrefabContainer")->AddComponent<PrefabContainer>();
}

// Builds a tile inside `parent` (its grid holder), resting at anchored (0, 0).
WordHexaObj* MakeTile(GameObject& parent, Vec2 size) {
    GameObject* obj = Child(parent, "WordHexaObj", size);
    auto* tile = obj->AddComponent<WordHexaObj>();
    obj->AddComponent<CurveMove>();

    // The block is the first child: its picture is the normal or selected look, and it shakes.
    GameObject* block = Child(*obj, "Block", size);
    auto* blockImage = block->AddComponent<engine::Image>();
    blockImage->sprite = SpriteManager::LoadArt("hex_tile_normal");
    // The tile's pictures take no presses; the board's own transparent image receives them all.
    blockImage->raycastTarget = false;
    tile->wordHexaImage = blockImage;
    tile->wordHexaBKGObj = &block->rect();

    GameObject* plate = Child(*obj, "WordImage", size);
    auto* plateImage = plate->AddComponent<engine::Image>();
    plateImage->color = engine::Color::Clear();
    plateImage->raycastTarget = false;
    tile->wordImage = plateImage;
    GameObject* label = Child(*plate, "WordText", size);
    auto* text = label->AddComponent<engine::Text>();
    // The letter scales with the tile: a tile 100 high gets a font size of 55.
    text->fontSize = size.y * 0.55f;
    text->bold = true;
    text->color = kLetterInk;
    text->alignment = engine::TextAnchor::MiddleCenter;
    tile->wordText = text;
    // The label is a child of this plate, so switching the plate off hides the letter too until
    // the plate is activated.
    plate->SetActive(false);

    // At zero scale a fresh tile can't be seen even when active; whoever places it has to scale it
    // up.
    obj->rect().localScale = {0, 0, 0};
    return tile;
}

}  // namespace

// The layer data is read when the template runs, not when it is made, so creating the template
// needs no data yet.
engine::Template BoardTileTemplate() {
    return [](GameObject& parent) -> GameObject* {
        const LayerTemplateData& data = LayerTemplateData::Get();
        return &MakeTile(parent, data.tileSize)->gameObject();
    };
}

engine::Template BoardLayerTemplate() {
    return [](GameObject& parent) -> GameObject* {
        const LayerTemplateData& data = LayerTemplateData::Get();
        GameObject* root = Child(parent, "WordHexaContainer", data.layerSize);
        root->AddComponent<engine::CanvasGroup>();
        auto* layer = root->AddComponent<WordHexaContainer>();

        layer->wordHexaObjs.reserve(data.tiles.size());
        for (const auto& t : data.tiles) {
            // Each tile sits in a cell of its own that holds the grid position, so the tile can
            // move and return to (0, 0) without knowing where it belongs.
            GameObject* cell = Child(*root, ("Cell_" + std::to_string(t.index)).c_str(), data.tileSize);
            cell->rect().anchoredPosition = t.position;
            WordHexaObj* tile = MakeTile(*cell, data.tileSize);
            tile->SetXY(t.x, t.y);
            tile->gameObject().SetActive(false);
            layer->wordHexaObjs.emplace_back(tile);
        }
        // Neighbours are linked in a second pass because a tile may name one that comes later: if
        // tile 0 lists 1, entry 1 does not exist while tile 0 is being made. Both lookups use the
        // index as a position in wordHexaObjs, so data.tiles must be ordered by index, starting at
        // 0 with no gaps.
        for (const auto& t : data.tiles) {
            WordHexaObj* tile = layer->wordHexaObjs[t.index].get();
            for (int n : t.neighbours) tile->wordsHexaConnectAround.push_back(layer->wordHexaObjs[n]);
        }
        return root;
    };
}

WordHexaContainerManager* BuildBoardArea(engine::Scene& scene, GameObject& gameScreen) {
    PrefabContainer& prefabs = EnsurePrefabs(scene, gameScreen);
    prefabs.wordHexaContainerPrefab = BoardLayerTemplate();
    prefabs.wordHexaObjPrefab = BoardTileTemplate();

    GameObject* board = gameScreen.CreateChild("Board");
    auto& r = board->rect();
    r.SetAnchors({0, 1}, {1, 1});
    r.pivot = {0.5f, 0.5f};
    // The anchors stretch along the parent's top edge, so y counts downward as a negative and the
    // width is relative: on a 1080 wide screen, 1080 - 2 * 30 = 1020.
    r.anchoredPosition = {0, -(kBoardTop + kBoardHeight / 2)};
    r.sizeDelta = {-2 * kBoardInset, kBoardHeight};
    // Invisible, but it takes the presses: the whole area means the nearest tile.
    auto* hit = board->AddComponent<engine::Image>();
    hit->color = engine::Color::Clear();
    hit->raycastTarget = true;

    auto* manager = board->AddComponent<WordHexaContainerManager>();
    manager->rectT = &board->rect();
    // If either object is missing, its pointer simply keeps its default and the build goes on.
    if (GameObject* clues = gameScreen.Find("LevelHints")) manager->clueLines = &clues->rect();
    if (GameObject* banner = gameScreen.Find("SelectedWord")) manager->banner = &banner->rect();

    GameObject* touch = Child(*board, "TouchPoint", {0, 0});
    manager->touchPoint = touch;
    return manager;
}

// Null parts are skipped as receivers, but their null is still copied into the others, replacing
// any earlier link. A repeated call therefore has to pass the full set again.
void LinkPlayParts(const PlayParts& parts) {
    if (GameManager* game = parts.game) {
        game->boardManager = parts.board;
        game->hintManager = parts.hints;
        game->wordBanner = parts.banner;
        game->boosterManager = parts.boosters;
    }
    if (WordHexaContainerManager* board = parts.board) {
        board->gameManager = parts.game;
        board->hintManager = parts.hints;
        board->wordBanner = parts.banner;
        // The manager is looked up at each call and checked, so the callback does nothing when
        // there is no booster manager.
        board->showBoosterButtons = [boosters = Link<BoosterManager>(parts.boosters)] {
            if (BoosterManager* b = boosters.get()) b->VisibleButtonBooster(true);
        };
    }
    if (WordHintTileManager* hints = parts.hints) {
        // Asks the board for its current layer on every call, so the hints follow a change of
        // layer. The result points into the layer's own word data rather than at a copy, and is
        // null when there is no board or no current layer.
        hints->currentLayerWords = [board = Link<WordHexaContainerManager>(parts.board)]() {
            WordHexaContainerManager* manager = board.get();
            WordHexaContainer* layer = manager ? manager->GetCurrentWordHexaLayer() : nullptr;
            return layer ? &layer->GetWordData() : nullptr;
        };
        // The address is taken once, at linking, so the controller needs its session beforehand;
        // BuildBoardPlayScene calls UseSession first.
        if (parts.game) hints->session = &parts.game->Session();
    }
    if (GameScreenObj* screen = parts.screen) {
        screen->gameManager = parts.game;
        screen->boardManager = parts.board;
    }
    if (BoosterManager* boosters = parts.boosters) {
        boosters->gameManager = parts.game;
        boosters->boardManager = parts.board;
        boosters->hintManager = parts.hints;
    }
}

BoardPlayScene BuildBoardPlayScene(engine::Scene& scene, GameSession& session) {
    // Lives until the function returns, so the whole build falls within one batch.
    engine::Scene::Batch batch(scene);
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* managers = canvas->CreateChild("Managers");
    managers->CreateChild("PopupManager")->AddComponent<PopUpFrameWork::PopupManager>();
    GameObject* screenManager = managers->CreateChild("ScreenObjManager");
    auto* boosters = managers->CreateChild("BoosterManager")->AddComponent<BoosterManager>();
    // A bare menu to come back to; the screens switch without animation.
    GameObject* menuScreen = canvas->CreateChild("Menu");
    menuScreen->rect().Stretch();
    auto* menu = menuScreen->AddComponent<ScreenObjFrameWork::ScreenObj>();
    menu->id = "menu";
    GameObject* screen = canvas->CreateChild("GameScreen");
    screen->rect().Stretch();
    auto* game = screen->AddComponent<GameScreenObj>();
    game->id = "game";
    // Built before the board, which searches the game screen by name for the clue lines and the
    // banner.
    const HintArea hints = BuildHintArea(scene, *screen);
    BoardPlayScene out;
    out.board = BuildBoardArea(scene, *screen);
    BuildEffects(scene, *canvas, session);
    out.game = canvas->CreateChild("GameManager")->AddComponent<GameManager>();
    out.game->UseSession(session);
    // The values follow the field order of PlayParts: game, board, hints, banner, boosters,
    // screen.
    LinkPlayParts({out.game, out.board, hints.hints, hints.selected, boosters, game});
    GameConfig::LoadSettings(*out.game);
    GameConfig::LoadCatalogue(*out.game);
    // Last, as in the game: its start-up hides the screens and shows the menu.
    auto* screens = screenManager->AddComponent<ScreenObjFrameWork::ScreenObjManager>();
    // Has to match the id given to the menu screen above.
    screens->homeScreenId = "menu";
    screens->screens = {menu, game};
    return out;
}
