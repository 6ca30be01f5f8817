#pragma once
#include "engine/ui/UiKind.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Alpha multiplies down the tree; interactable and blocksRaycasts apply to everything below.
class CanvasGroup : public Component {
public:
    ENGINE_COMPONENT(CanvasGroup)
    CanvasGroup() { MarkKind(UiKind::CanvasGroup); }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined state of the enabled groups on the object and its ancestors (up to a group that
    // ignores its parents).
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine
