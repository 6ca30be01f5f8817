#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/SingletonComponent.h"

class LevelHint;

// The scene's templates of repeated objects, and the pool of clue lines.
class PrefabContainer : public SingletonComponent<PrefabContainer> {
public:
    ENGINE_COMPONENT(PrefabContainer)

    engine::Template wordHintTilePrefab;
    engine::Template goldMoveEffectPrefab;
    engine::Template wordHexaObjPrefab;
    engine::Template wordHexaContainerPrefab;
    engine::Template arrowDirectionObjPrefab;
    engine::Template trailPrefab;
    engine::Template achievementItemPrefab;
    engine::Template levelItemPrefab;
    engine::Template levelHintPrefab;
    engine::Ref<engine::GameObject> levelHintContainer;
    std::vector<engine::Ref<LevelHint>> levelHints;  // never shrinks

    // An active clue line: the first idle one, or a new one.
    LevelHint* RegisterLevelHint();
    void ResetLevelHint();
};
