#pragma once
#include <functional>
#include <string>

#include "ui/MonoHandler.h"

namespace PopUpFrameWork {

// Dialogs over the current screen, by id. Filled in by the popups work.
class PopupManager : public MonoHandler {
public:
    ENGINE_COMPONENT(PopupManager)
    static PopupManager* instance;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    // Opens popup `id`; `inData` is passed to it and `onClosed` runs when it hides.
    void Show(const std::string& id, const void* inData = nullptr,
              std::function<void(bool cancelled, const void* outData)> onClosed = {});

    // The id of the last Show request, until the popups themselves exist.
    std::string lastShownId;
};

}  // namespace PopUpFrameWork
