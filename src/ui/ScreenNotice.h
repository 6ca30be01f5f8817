#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/MonoHandler.h"

// A short line of text over everything that fades away by itself ("Copied to the clipboard").
class ScreenNotice : public MonoHandler {
public:
    ENGINE_COMPONENT(ScreenNotice)

    engine::Ref<engine::Text> label;
    float fadeDuration = 0.2f;

    // Shows `text` for `seconds`, replacing a notice still on screen.
    void ShowNotice(const std::string& text, float seconds = 2.0f);

private:
    unsigned showing_ = 0;
};
