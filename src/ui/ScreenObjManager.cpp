/*
 * Switches between full-screen views and keeps the stack of ids used for going back. The
 * three-argument Show does the switching; forward navigation, Back and Home all go through it and
 * differ in what they do to the stack. OnAwake prepares and hides the listed screens before it
 * shows the home screen. Update polls the back key, which is offered to the layers, then the
 * popups, then the screen.
 */
#include "ui/ScreenObjManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "ui/PopupManager.h"

namespace ScreenObjFrameWork {

void ScreenObjManager::OnAwake() {
    backStack.clear();
    for (const auto& ref : screens) {
        ScreenObj* screen = ref.get();
        if (!screen) continue;
        // Called for its side effect: the canvas group exists before Initialize and Hide run.
        screen->CG();
        screen->Initialize();
        screen->gameObject().SetActive(true);
        screen->Hide(false, true);
    }
    Show(homeScreenId, false, true);
}

ScreenObj* ScreenObjManager::FindScreen(const std::string& id) const {
    for (const auto& ref : screens)
        if (ScreenObj* screen = ref.get(); screen && screen->id == id) return screen;
    return nullptr;
}

ScreenObj* ScreenObjManager::GetScreenById(const std::string& id) const {
    if (ScreenObj* screen = FindScreen(id)) return screen;
    engine::Log::Error("[ScreenTransitionController] No Screen exists with the id " + id);
    return nullptr;
}

std::string ScreenObjManager::CurrentScreenId() const {
    const ScreenObj* screen = currentScreen.get();
    return screen ? screen->id : std::string();
}

void ScreenObjManager::Show(const std::string& screenId) {
    if (screenId == CurrentScreenId()) return;
    Show(screenId, false, false);
}

bool ScreenObjManager::Show(const std::string& screenId, bool back, bool immediate) {
    ScreenObj* next = GetScreenById(screenId);
    if (!next) {
        engine::Log::Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
        return false;
    }
    // Without a current screen, as on a first show, nothing is hidden or stacked and
    // OnSwitchingScreens stays silent.
    if (ScreenObj* current = currentScreen.get()) {
        current->Hide(back, immediate);
        // An id is stacked once and keeps its older place. Going A, B, A, C leaves the stack at A,
        // B, so back from C leads to B.
        if (!back && std::find(backStack.begin(), backStack.end(), current->id) == backStack.end())
            backStack.push_back(current->id);
        // Runs while currentScreen is still the one being left; OnShowingScreen runs after the
        // change.
        if (OnSwitchingScreens) OnSwitchingScreens(current->id, screenId);
    }
    next->Show(back, immediate);
    currentScreen = next;
    if (OnShowingScreen) OnShowingScreen(screenId);
    return true;
}

std::string ScreenObjManager::BackTarget() const {
    const std::string current = CurrentScreenId();
    for (auto it = backStack.rbegin(); it != backStack.rend(); ++it)
        if (*it != current) return *it;
    return {};
}

// Entries equal to the current screen are stale (it was reached forward again after leaving it):
// going "back" to them would only hide and re-show the screen the player is on.
void ScreenObjManager::Back(const std::string& scene) {
    if (BackTarget().empty()) {
        engine::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    if (scene.empty() || scene == CurrentScreenId()) return;
    // Copied now, because Show changes the current screen.
    const std::string left = CurrentScreenId();
    if (!Show(scene, true, false)) return;
    while (!backStack.empty() && backStack.back() == left) backStack.pop_back();
    // With the entries of the screen just left gone from the top, one more is dropped, whichever
    // scene was asked for; for BackTarget that is its own entry. On B with the stack A, B, going
    // back to A empties it.
    if (!backStack.empty()) backStack.pop_back();
}

void ScreenObjManager::Home() {
    if (CurrentScreenId() == homeScreenId) return;
    // Shown as a back step, so the screen left is not stacked, and the stack is cleared only if
    // the home screen was found.
    if (Show(homeScreenId, true, false)) ClearBackStack();
}

// Only ever turns the question on: a value already true stays true when headless.
void ScreenObjManager::Start() { confirmQuit = confirmQuit || !engine::Application::IsHeadless(); }

void ScreenObjManager::Update() {
    if (engine::EventSystem::Of(scene()).backKeyDown()) HandleBackKey();
}

void ScreenObjManager::HandleBackKey() {
    for (const auto& layer : backLayers)
        if (layer && layer()) return;
    auto* popups = PopUpFrameWork::PopupManager::Exists() ? PopUpFrameWork::PopupManager::Instance() : nullptr;
    if (popups && popups->HandleBackKey()) return;
    if (MainScreen()) {
        // Without the popup there is nothing to ask with, and the app quits directly.
        if (confirmQuit && popups && popups->GetPopupById(kQuitPopupId)) {
            popups->Show(kQuitPopupId);
            return;
        }
        engine::Log::Info("Quit Game");
        engine::Application::Quit();
        return;
    }
    const std::string target = BackTarget();
    // With no target the key does nothing, which also avoids the warning Back would log.
    if (!target.empty()) Back(target);
}

}  // namespace ScreenObjFrameWork
