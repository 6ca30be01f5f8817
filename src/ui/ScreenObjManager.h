#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "ui/ScreenObj.h"
#include "ui/SingletonComponent.h"

namespace ScreenObjFrameWork {

// Full-screen views by id, exactly one current, with a back stack of the screens left by forward
// navigation. The platform back key goes back, or quits the app on the menu.
class ScreenObjManager : public SingletonComponent<ScreenObjManager> {
public:
    ENGINE_COMPONENT(ScreenObjManager)

    std::string homeScreenId = "main";
    std::vector<engine::Ref<ScreenObj>> screens;
    std::vector<std::string> backStack;  // oldest first
    engine::Ref<ScreenObj> currentScreen;
    bool isAnimating = false;
    std::function<void(const std::string& from, const std::string& to)> OnSwitchingScreens;
    std::function<void(const std::string& id)> OnShowingScreen;
    // What the back key closes before any popup or screen (the settings drawer), first to last: each
    // says whether it took the key.
    std::vector<std::function<bool()>> backLayers;
    // On the menu the back key asks before quitting (the popup "quit"), in a window; headless it quits.
    bool confirmQuit = false;
    static constexpr const char* kQuitPopupId = "quit";

    // Forward navigation; nothing happens when the screen is already current.
    void Show(const std::string& screenId);
    // False when no screen has the id (nothing changes then).
    bool Show(const std::string& screenId, bool back, bool immediate);
    void Back(const std::string& scene);
    void Home();
    void ClearBackStack() { backStack.clear(); }

    // Logs an error when no screen has the id.
    ScreenObj* GetScreenById(const std::string& id) const;
    // The same lookup without a word, for callers that only ask whether a screen exists.
    ScreenObj* FindScreen(const std::string& id) const;

    std::string CurrentScreenId() const;
    const std::string& HomeScreenId() const { return homeScreenId; }
    bool MainScreen() const { return CurrentScreenId() == "menu"; }
    // Where the back key goes from here: the newest stack entry that is not the current screen.
    std::string BackTarget() const;

    void Start() override;
    void Update() override;
    // The back key: the first back layer that is open, then the newest popup, then the screen (on the
    // menu, quitting).
    void HandleBackKey();

protected:
    void OnAwake() override;
};

}  // namespace ScreenObjFrameWork
