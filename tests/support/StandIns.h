#pragma once
#include <initializer_list>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObj.h"
#include "ui/ScreenObjManager.h"

// Real, empty popups for the ids the controller opens whose own dialogs are built elsewhere, listed
// with the scene's popup manager. Call inside the batch that builds the scene, before it closes:
// the controller may open one while it starts up.
inline void AddStandInPopups(engine::Scene& scene, std::initializer_list<const char*> ids = {"gift", "win"}) {
    auto* popups = scene.FindObjectOfType<PopUpFrameWork::PopupManager>();
    auto* canvas = scene.FindObjectOfType<engine::Canvas>();
    if (!popups || !canvas) return;
    for (const char* id : ids) {
        engine::GameObject* obj = canvas->gameObject().CreateChild(std::string(id) + "Popup");
        obj->rect().Stretch();
        auto* popup = obj->AddComponent<PopUpFrameWork::Popup>();
        popup->animDuration = 0.2f;
        obj->SetActive(false);
        popups->popupInfos.push_back({id, popup});
    }
}

// A real, bare screen listed with the scene's screen manager, for ids whose own screens are built
// elsewhere. Call inside the building batch, as above.
inline ScreenObjFrameWork::ScreenObj* AddStandInScreen(engine::Scene& scene, const std::string& id) {
    auto* screens = scene.FindObjectOfType<ScreenObjFrameWork::ScreenObjManager>();
    auto* canvas = scene.FindObjectOfType<engine::Canvas>();
    if (!screens || !canvas) return nullptr;
    engine::GameObject* obj = canvas->gameObject().CreateChild(id + "Screen");
    obj->rect().Stretch();
    auto* screen = obj->AddComponent<ScreenObjFrameWork::ScreenObj>();
    screen->id = id;
    screens->screens.emplace_back(screen);
    return screen;
}

// The newest open popup's id, or "" when none is open.
inline std::string NewestPopup() {
    auto* popups = PopUpFrameWork::PopupManager::Instance();
    if (!popups) return "<no popup manager>";
    const auto open = popups->ActivePopupIds();
    return open.empty() ? std::string() : open.back();
}

inline void HideAllPopups() {
    auto* popups = PopUpFrameWork::PopupManager::Instance();
    if (!popups) return;
    for (const auto& id : popups->ActivePopupIds()) popups->Hide(id);
}
