#pragma once
#include "engine/Component.h"

namespace engine {

// Alpha multiplies down the tree; interactable and blocksRaycasts apply to everything below.
class CanvasGroup : public Component {
public:
    ENGINE_COMPONENT(CanvasGroup)
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
