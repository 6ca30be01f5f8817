#pragma once
#include "model/BoosterType.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// One booster's price and the parts of its button that show what the player owns.
struct HintData {
    BoosterType boosterType = BoosterType::NONE;
    int cost = 0;
    engine::Ref<engine::GameObject> goldObj;  // the coin beside the price, shown while none is owned
    engine::Ref<engine::Text> boosterText;    // "x{n}" while owned, else the price
};
