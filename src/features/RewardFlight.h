#pragma once
#include <functional>

#include "engine/core/Math.h"

class GameManager;

// Gold paid by the popups flies on the game controller, which lives as long as the scene: a popup
// hides and is switched off while its coins, or the reward of a video still playing, are on the way.
class RewardFlight {
public:
    // Flies `total` gold a claim has already credited from the world point `from` to the gold counter,
    // on `game`: the coins only move the counter.
    static void Show(GameManager* game, int total, engine::Vec3 from);

    // Sees every flight asked for, before its coins land (tests read the amounts through it).
    static inline std::function<void(int total)> requested;
};
