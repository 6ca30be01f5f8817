#pragma once
#include "config/BoosterPrices.h"

namespace engine {
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

class BoosterManager;

// The free-gold button (`FreeGold`) beside the header's gold counter: a rewarded video pays gold,
// which flies from the button. Returns the button's rectangle, the coins' start point.
engine::RectTransform* BuildFreeGoldButton(engine::GameObject& header);

// The strip of booster buttons (`BoosterHint`, `BoosterFullWord`, `BoosterShuffle`) along the bottom
// of the game screen, each with its count or price; wires them, their `prices` and the screen's
// settings gear (built before this) to `boosters`.
void BuildBoosterStrip(engine::GameObject& gameScreen, BoosterManager& boosters, const config::BoosterPrices& prices);
