/*
 * Closes the popup on either answer, then logs and quits for one, while the back key counts as the
 * other.
 */
#include "ui/QuitPopup.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

void QuitPopup::OnEventQuit() {
    Hide(false);
    engine::Log::Info("Quit Game");
    engine::Application::Quit();
}

void QuitPopup::OnEventStay() { Hide(true); }

bool QuitPopup::OnBackKey() {
    OnEventStay();
    return true;
}
