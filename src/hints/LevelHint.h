#pragma once
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/MonoHandler.h"

// One clue line under the board. Pooled by PrefabContainer; back in the pool when inactive.
class LevelHint : public MonoHandler {
public:
    ENGINE_COMPONENT(LevelHint)

    engine::Ref<engine::Text> levelHintText;
    engine::Ref<engine::GameObject> lineDoneAnimation;  // the completion mark, played when activated
    engine::Ref<engine::CanvasGroup> canvas;

    void Setup(const std::string& infor);
    // The word was found: show the mark for 0.4 s, then fade out over 0.3 s and return to the pool.
    void Done();
};
