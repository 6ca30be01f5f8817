/*
 * Holds a request for the rate prompt until the screen is free, then passes it on. Start or
 * AskWhenFree sets the pending flag, and Update checks it until neither a popup nor a full-screen
 * ad is open.
 */
#include "features/Rate.h"

#include "engine/core/Log.h"
#include "platform/AdsScript.h"
#include "ui/PopupManager.h"

namespace {
// The dialog may outlive the requester (the scene closing with it open).
PopUpFrameWork::Popup::PopupClosed ClosedCallback(Rate* rate) {
    return [self = engine::Ref<Rate>(rate)](bool, const PopUpFrameWork::Popup::Data&) {
        if (self) self->PopupClosedMethod();
    };
}
}  // namespace

void Rate::Start() { AskWhenFree(); }

void Rate::AskWhenFree() { pending_ = true; }

void Rate::Update() {
    if (!pending_) return;
    auto* popups = PopUpFrameWork::PopupManager::Exists() ? PopUpFrameWork::PopupManager::Instance() : nullptr;
    if (popups && !popups->ActivePopupIds().empty()) return;
    if (AdsScript::Exists() && AdsScript::Instance()->FullScreenAdShowing()) return;
    // Cleared before the prompt is asked, so one request asks once, even if the prompt's
    // conditions are not met.
    pending_ = false;
    if (RatePrompt* p = prompt.get()) p->ShowIfConditionsMet(ClosedCallback(this));
}

void Rate::IncreaseCustomEvents() {
    if (RatePrompt* p = prompt.get()) p->IncreaseCustomEvents();
}

// Goes straight to the prompt without the checks in Update, and leaves a pending request pending.
void Rate::ForceShowPopup() {
    if (RatePrompt* p = prompt.get()) p->ForceShow(ClosedCallback(this));
}

void Rate::PopupClosedMethod() { engine::Log::Info("Popup Closed -> Resume Game"); }
