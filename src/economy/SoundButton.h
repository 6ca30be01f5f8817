#pragma once
#include "engine/ui/PointerEvents.h"
#include "ui/MonoHandler.h"

// Put on a button: every touch that goes down on it plays the click.
class SoundButton : public MonoHandler, public engine::IPointerDownHandler {
public:
    ENGINE_COMPONENT(SoundButton)
    void OnPointerDown(engine::PointerEventData& e) override;
};
