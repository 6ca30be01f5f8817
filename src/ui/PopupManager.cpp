/*
 * Opens popups by id and keeps the open ones in activePopups, oldest first, so that the back key
 * reaches the newest before the others. Showing a popup lists it and hooks its onHiding; when the
 * popup later hides, by whatever route, that hook takes it off the list again. Popups destroyed in
 * the meantime leave null handles, which are swept out before the list is used for showing or
 * closing.
 */
#include "ui/PopupManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace PopUpFrameWork {

void PopupManager::OnAwake() {
    activePopups.clear();
    auto& warm = engine::UiSystem::Of(scene()).warmBeforeShowing();
    for (const PopupInfo& info : popupInfos)
        if (Popup* popup = info.popup.get()) {
            popup->Initialize();
            warm.emplace_back(&popup->gameObject());
        }
}

void PopupManager::Show(const std::string& id) { ShowPopup(id, {}, nullptr, nullptr); }

void PopupManager::Show(const std::string& id, const Popup::Data& inData) { ShowPopup(id, inData, nullptr, nullptr); }

void PopupManager::Show(const std::string& id, const Popup::Data& inData, Popup::PopupClosed popupClosed) {
    ShowPopup(id, inData, std::move(popupClosed), nullptr);
}

void PopupManager::Show(const std::string& id, Popup::Action callBack) {
    ShowPopup(id, {}, nullptr, std::move(callBack));
}

void PopupManager::ShowPopup(const std::string& id, const Popup::Data& inData, Popup::PopupClosed closed,
                             Popup::Action action) {
    Popup* popup = GetPopupById(id);
    if (!popup) {
        engine::Log::Error("[PopupController] Popup with id " + id + " does not exist");
        return;
    }
    // Listed once: a second showing makes it the newest instead of adding a copy that one hide
    // would leave behind.
    std::erase_if(activePopups, [&](const engine::Ref<Popup>& p) { return !p || p.get() == popup; });
    activePopups.emplace_back(popup);
    // Hooked before Show, so a popup that hides itself while being shown still leaves the list.
    // The handle reads null if the manager is destroyed first.
    popup->onHiding = [manager = engine::Ref<PopupManager>(this)](Popup* hiding) {
        if (PopupManager* m = manager.get()) m->OnPopupHiding(hiding);
    };
    // A popup that is already showing only swaps in the new closed callback; inData and action are
    // then ignored.
    popup->Show(inData, std::move(closed), std::move(action));
}

void PopupManager::Hide(const std::string& id) {
    if (Popup* popup = GetPopupById(id)) popup->Hide(false, {});
}

bool PopupManager::CloseActivePopup() {
    std::erase_if(activePopups, [](const engine::Ref<Popup>& p) { return !p; });
    if (activePopups.empty()) return false;
    Popup* newest = activePopups.back().get();
    // A newest popup that may not be closed stays open, yet the result is still true, so the
    // caller treats the request as handled.
    if (newest->CanAndroidBackClosePopup()) newest->Hide(true, {});
    return true;
}

bool PopupManager::HandleBackKey() {
    std::erase_if(activePopups, [](const engine::Ref<Popup>& p) { return !p; });
    // A copy: a popup closing on the key leaves the list while it is walked.
    const std::vector<engine::Ref<Popup>> open = activePopups;
    // A popup whose OnBackKey returns false passes the key to the next older one.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (Popup* popup = it->get(); popup && popup->isShowing && popup->OnBackKey()) return true;
    return false;
}

void PopupManager::OnPopupHiding(Popup* popup) {
    for (auto it = activePopups.rbegin(); it != activePopups.rend(); ++it) {
        if (it->get() == popup) {
            // A reverse iterator's base() is one element further on: in [A, B, C] with it at B,
            // it.base() is C and std::next(it).base() is B.
            activePopups.erase(std::next(it).base());
            return;
        }
    }
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
    for (const PopupInfo& info : popupInfos)
        if (info.popupId == id) return info.popup.get();
    return nullptr;
}

std::string PopupManager::IdOf(const Popup* popup) const {
    for (const PopupInfo& info : popupInfos)
        if (popup && info.popup.get() == popup) return info.popupId;
    return {};
}

std::vector<std::string> PopupManager::ActivePopupIds() const {
    std::vector<std::string> ids;
    for (const auto& p : activePopups)
        if (p) ids.push_back(IdOf(p.get()));
    return ids;
}

}  // namespace PopUpFrameWork
