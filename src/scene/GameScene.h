#pragma once
namespace engine {
class Scene;
}
class GameSession;

// Builds the authored scene: the object tree, its wiring and the loaded configuration. The store
// (engine::Prefs) and the resource root must be set first: the game controller loads the profile
// while the scene is built.
// The views are handed `session`, which must outlive the scene.
void BuildGameScene(engine::Scene& scene, GameSession& session);
