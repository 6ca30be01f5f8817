#pragma once
#include <string_view>

namespace engine {
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

class BoosterManager;

// Booster prices, read from config/boosters.json: the gold one booster costs while none is owned.
struct BoosterPrices {
    int WORD_HINT_TILE = 20;
    int SHOW_FULL_WORD = 60;
    int SHUFFLE = 10;
};
constexpr std::string_view kBoosterPricesPath = "config/boosters";
// A missing or broken file, or a negative price, is logged and leaves the built-in prices.
BoosterPrices LoadBoosterPrices(std::string_view path = kBoosterPricesPath);

// The free-gold button (`FreeGold`) beside the header's gold counter: a rewarded video pays gold,
// which flies from the button. Returns the button's rectangle, the coins' start point.
engine::RectTransform* BuildFreeGoldButton(engine::GameObject& header);

// The strip of booster buttons (`BoosterHint`, `BoosterFullWord`, `BoosterShuffle`) along the bottom
// of the game screen, each with its count or price; wires them, their prices and the screen's
// settings gear (built before this) to `boosters`.
void BuildBoosterStrip(engine::GameObject& gameScreen, BoosterManager& boosters);
