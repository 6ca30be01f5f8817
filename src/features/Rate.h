#pragma once
#include "engine/core/Object.h"
#include "platform/RatePrompt.h"
#include "ui/MonoHandler.h"

// The game's requests to the rate prompt.
class Rate : public MonoHandler {
public:
    ENGINE_COMPONENT(Rate)

    engine::Ref<RatePrompt> prompt;

    // Asks the prompt to show itself if its conditions are met, once nothing else is on top.
    void Start() override;
    void Update() override;
    void IncreaseCustomEvents();
    // The prompt is asked as soon as no popup and no full-screen ad is open: it never stacks on one.
    void AskWhenFree();
    bool asking() const { return pending_; }
    void ForceShowPopup();
    void PopupClosedMethod();

private:
    bool pending_ = false;
};
