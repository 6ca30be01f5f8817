#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/MonoHandler.h"

// Keeps a drop-shadow label saying what its label says, so code that changes a text sets it once.
class LabelShadow : public MonoHandler {
public:
    ENGINE_COMPONENT(LabelShadow)

    engine::Ref<engine::Text> source;

    void LateUpdate() override;
};
