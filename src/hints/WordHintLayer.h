#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Object.h"

class WordHintContainer;

// The hint rows and slots of one board layer. Shared by the panel and the board layer it belongs to.
struct WordHintLayer {
    std::vector<engine::Ref<engine::GameObject>> rowObjs;                 // top to bottom
    std::vector<engine::Ref<WordHintContainer>> wordHintContainersInGame;  // index k: word k of the layer

    void VisibleRow(bool visible);
};
