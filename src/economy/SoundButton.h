#pragma once
#include "ui/MonoHandler.h"

// Put on a button: a press plays the click.
class SoundButton : public MonoHandler {
public:
    ENGINE_COMPONENT(SoundButton)
    void Awake() override;
    void OnPointerDown();
};
