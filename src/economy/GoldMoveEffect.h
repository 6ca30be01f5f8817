#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Event.h"
#include "engine/ui/RectTransform.h"
#include "ui/MonoHandler.h"

// One flying reward coin of the pool: half a second along a curve to the gold counter, then it hides
// itself (back in the pool) and raises updateGold with the gold it carries.
class GoldMoveEffect : public MonoHandler {
public:
    ENGINE_COMPONENT(GoldMoveEffect)

    static constexpr float kFlightSeconds = 0.5f;

    engine::RectTransform* rect = nullptr;  // cached on first use; the coin's own transform
    float elapsedTime = 0.0f;
    bool isUpdate = false;
    engine::Vec3 p0, p1, p2;
    int value = 0;
    engine::Event<int> updateGold;  // raised with `value` on landing
    // The reward flight's own listener, replaced on every flight so a reused coin credits once.
    engine::Event<int>::Id rewardListener = 0;

    engine::RectTransform* GetRect();
    // Starts from where the coin is now.
    void Move(engine::Vec3 target, int valueGold);
    void Update() override;
    void OnDisable() override;
};
