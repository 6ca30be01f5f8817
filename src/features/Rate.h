#pragma once
#include "engine/core/Object.h"
#include "platform/RatePrompt.h"
#include "ui/MonoHandler.h"

// The game's requests to the rate prompt.
class Rate : public MonoHandler {
public:
    ENGINE_COMPONENT(Rate)

    engine::Ref<RatePrompt> prompt;

    // Asks the prompt to show itself if its conditions are met.
    void Start() override;
    void IncreaseCustomEvents();
    void ForceShowPopup();
    void PopupClosedMethod();
};
