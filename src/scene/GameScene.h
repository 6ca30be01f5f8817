#pragma once
namespace engine {
class Scene;
}

// Builds the authored scene: the object tree, its wiring and the loaded configuration.
void BuildGameScene(engine::Scene& scene);
