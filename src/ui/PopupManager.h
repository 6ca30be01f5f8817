#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "ui/Popup.h"
#include "ui/SingletonComponent.h"

namespace PopUpFrameWork {

// Dialogs over the current screen, by id, with the list of open ones in opening order.
class PopupManager : public SingletonComponent<PopupManager> {
public:
    ENGINE_COMPONENT(PopupManager)

    struct PopupInfo {
        std::string popupId;
        engine::Ref<Popup> popup;
    };

    std::vector<PopupInfo> popupInfos;
    std::vector<engine::Ref<Popup>> activePopups;  // oldest first, each popup once

    void OnAwake() override;

    void Show(const std::string& id);
    void Show(const std::string& id, const Popup::Data& inData);
    void Show(const std::string& id, const Popup::Data& inData, Popup::PopupClosed popupClosed);
    void Show(const std::string& id, Popup::Action callBack);
    // An id that no entry has is ignored.
    void Hide(const std::string& id);
    // False when no popup is open; otherwise true, and the newest is hidden as cancelled if it allows it.
    bool CloseActivePopup();
    // The back key: offered to the open popups, newest first, until one takes it. False when none did.
    bool HandleBackKey();
    void OnPopupHiding(Popup* popup);
    Popup* GetPopupById(const std::string& id) const;

    // The id a popup is listed under, empty when it is not listed.
    std::string IdOf(const Popup* popup) const;
    std::vector<std::string> ActivePopupIds() const;

private:
    void ShowPopup(const std::string& id, const Popup::Data& inData, Popup::PopupClosed closed, Popup::Action action);
};

}  // namespace PopUpFrameWork
