#include "scene/GameScene.h"

#include "engine/Scene.h"

void BuildGameScene(engine::Scene&) {}
