#pragma once
#include <memory>

#include "config/BoosterPrices.h"
#include "ui/Link.h"

namespace engine {
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

class BoosterManager;
class GameManager;

// The free-gold button (`FreeGold`) beside the header's gold counter: a rewarded video pays gold,
// which flies from the button. `game` is filled in once the controller is made. Returns the button's
// rectangle, the coins' start point.
engine::RectTransform* BuildFreeGoldButton(engine::GameObject& header, std::shared_ptr<const Link<GameManager>> game);

// The strip of booster buttons (`BoosterHint`, `BoosterFullWord`, `BoosterShuffle`) along the bottom
// of the game screen, each with its count or price; wires them, their `prices` and the screen's
// settings gear (built before this) to `boosters`.
void BuildBoosterStrip(engine::GameObject& gameScreen, BoosterManager& boosters, const config::BoosterPrices& prices);
