#pragma once
#include "engine/scene/GameObject.h"

namespace engine {
class Scene;
}  // namespace engine

class BoosterManager;
class GameManager;
class GameScreenObj;
class ShowWordSelected;
class WordHexaContainerManager;
class WordHintTileManager;

// The game screen's parts that call one another, and the controller over them.
struct PlayParts {
    GameManager* game = nullptr;
    WordHexaContainerManager* board = nullptr;
    WordHintTileManager* hints = nullptr;
    ShowWordSelected* banner = nullptr;
    BoosterManager* boosters = nullptr;
    GameScreenObj* screen = nullptr;
};
// Hands each of `parts` the others it calls. A part left null stays unlinked, and complains when used.
void LinkPlayParts(const PlayParts& parts);

// Builds, under `gameScreen` (stretched over the 1080 × 1920 canvas), the board area between the
// banner and the clue lines (700..1430 pixels from the top) with the board manager, its touch point
// and its authoring hook, and puts the layer and tile templates on PrefabContainer (creating that
// holder under `gameScreen` when the scene has none yet). Returns the board manager.
WordHexaContainerManager* BuildBoardArea(engine::Scene& scene, engine::GameObject& gameScreen);

// A board layer built from the layer template data: every tile placed on its grid cell, inactive,
// with its neighbour links. Also used by tools and benchmarks that need a layer without a scene.
engine::Template BoardLayerTemplate();
// One tile (under its grid holder when placed by the layer template).
engine::Template BoardTileTemplate();

// The board's slice of the scene: a canvas with the managers the board calls, a bare menu and the
// game screen with the hint panel and the board (switching without animation, the menu first), the
// effects, and the game controller with the settings and catalogue of the current resources root.
// For tests and benchmarks that drive the board without the rest.
class GameSession;
struct BoardPlayScene {
    WordHexaContainerManager* board = nullptr;
    GameManager* game = nullptr;
};
BoardPlayScene BuildBoardPlayScene(engine::Scene& scene, GameSession& session);
