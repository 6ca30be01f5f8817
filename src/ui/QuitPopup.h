#pragma once
#include "engine/core/Object.h"
#include "ui/Popup.h"

// The popup "quit": the back key on the menu asks before the game closes in a window.
class QuitPopup : public PopUpFrameWork::Popup {
public:
    ENGINE_COMPONENT(QuitPopup)


    void OnEventQuit();
    void OnEventStay();
    // Back again keeps the player in the game.
    bool OnBackKey() override;
};
