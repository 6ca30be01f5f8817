#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class GameSession;
class ShowWordSelected;
class WordHintTileManager;

// Objects of the game screen that belong to the hint panel, so the caller can re-anchor them.
struct HintArea {
    engine::GameObject* hintPanel = nullptr;   // WordHintTileManager; rows stack inside it
    engine::GameObject* banner = nullptr;      // ShowWordSelected
    engine::GameObject* levelHints = nullptr;  // parent of the clue lines
    WordHintTileManager* hints = nullptr;
    ShowWordSelected* selected = nullptr;
};

// Builds, under `gameScreen` (stretched over the canvas, 1080 × 1920 reference), the hint panel
// (top band below a 200-pixel header), the selected-word banner below it and the clue-line list near
// the bottom, leaving 700..1430 pixels from the top for the board and the bottom 150 for the boosters.
// Puts the letter tile and clue line templates on PrefabContainer, creating that holder under
// `gameScreen` when the scene has none yet.
HintArea BuildHintArea(engine::Scene& scene, engine::GameObject& gameScreen);

// Builds, under `canvas`, the effect manager with the coin, trail and direction-arrow templates, the
// praise image, and the sprite and sound managers, the sounds following the mute flags of `session`'s
// profile. Call it after the screens so that the effects draw above them.
void BuildEffects(engine::Scene& scene, engine::GameObject& canvas, GameSession& session);
