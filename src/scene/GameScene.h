#pragma once
namespace engine {
class Scene;
}

// Builds the authored scene: the object tree, its wiring and the loaded configuration. The store
// (engine::Prefs) and the resource root must be set first: the game controller loads the profile
// while the scene is built.
void BuildGameScene(engine::Scene& scene);
