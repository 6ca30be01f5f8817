#pragma once
#include "engine/scene/GameObject.h"

class LevelsScreenObj;
class PrefabContainer;

// The level list "levels" under `canvas`, with its pack row template, and the level button template
// in `prefabs`.
LevelsScreenObj* BuildLevelsScreen(engine::GameObject& canvas, PrefabContainer& prefabs);
