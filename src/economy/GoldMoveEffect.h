#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "ui/MonoHandler.h"

// One flying reward coin of the pool. The flight and its landing event belong to the gold-account work;
// only the record of the coin is here so the pool can hand coins out.
class GoldMoveEffect : public MonoHandler {
public:
    ENGINE_COMPONENT(GoldMoveEffect)

    engine::RectTransform* rect = nullptr;  // cached on first use; the coin's own transform
    float elapsedTime = 0.0f;
    bool isUpdate = false;
    engine::Vec3 p0, p1, p2;
    int value = 0;
    engine::Event<int> updateGold;  // raised with `value` on landing

    engine::RectTransform* GetRect();
    // Not built yet: the reward flight comes with the gold account.
    void Move(engine::Vec3 target, int valueGold);
};
