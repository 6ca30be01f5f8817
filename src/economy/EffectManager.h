#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Object.h"
#include "ui/SingletonComponent.h"

class ArrowDirectionObj;
class CurveMove;
class GoldMoveEffect;

// Pools of short-lived effects. An item is idle exactly when its object is inactive, so an effect goes
// back to its pool by deactivating itself. Pools only grow.
class EffectManager : public SingletonComponent<EffectManager> {
public:
    ENGINE_COMPONENT(EffectManager)

    std::vector<engine::Ref<GoldMoveEffect>> goldMoveEffects;
    std::vector<engine::Ref<ArrowDirectionObj>> arrowDirectionObjs;
    std::vector<engine::Ref<CurveMove>> trails;
    // Created under this object on first use when the scene does not provide them.
    engine::Ref<engine::GameObject> goldMoveEffectContainer;
    engine::Ref<engine::GameObject> arrowDirectionContainer;
    engine::Ref<engine::GameObject> trailContainer;

    GoldMoveEffect* RegisterGoldMove();
    ArrowDirectionObj* RegisterArrowDirection();
    CurveMove* RegisterTrail();
    void HideAllArrowDirection();
    void HideAllTrail();
};
