#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/QuitPopup.h"
#include "ui/ScreenObj.h"
#include "ui/ScreenObjManager.h"

using PopUpFrameWork::Popup;
using PopUpFrameWork::PopupManager;
using ScreenObjFrameWork::ScreenObj;
using ScreenObjFrameWork::ScreenObjManager;

namespace {

// A popup that never stands in the way of the back key (as a passing notice).
class PassingPopup : public Popup {
public:
    ENGINE_COMPONENT(PassingPopup)
    bool OnBackKey() override { return false; }
};

// Two screens, a back layer that can be open, and popups that close on back, have no close, or let
// the key pass; "quit" is the question before quitting.
class BackKeyTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Scene::Batch batch(*scene);
        engine::GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        popups = canvas->CreateChild("PopupManager")->AddComponent<PopupManager>();
        for (const char* id : {"menu", "levels"}) {
            engine::GameObject* obj = canvas->CreateChild(id);
            obj->rect().Stretch();
            auto* screen = obj->AddComponent<ScreenObj>();
            screen->id = id;
            screen->showTransition.animate = screen->hideTransition.animate = false;
            screenList.push_back(screen);
        }
        plain = Add<Popup>(*canvas, "plain");
        stuck = Add<Popup>(*canvas, "stuck");
        stuck->canAndroidBackClosePopup = false;
        passing = Add<PassingPopup>(*canvas, "passing");
        quit = Add<QuitPopup>(*canvas, ScreenObjManager::kQuitPopupId);
        screens = canvas->CreateChild("ScreenObjManager")->AddComponent<ScreenObjManager>();
        screens->homeScreenId = "menu";
        for (ScreenObj* s : screenList) screens->screens.emplace_back(s);
        screens->backLayers.push_back([this] {
            if (!layerOpen) return false;
            layerOpen = false;
            return true;
        });
    }
    template <class T>
    T* Add(engine::GameObject& canvas, const char* id) {
        engine::GameObject* obj = canvas.CreateChild(id);
        auto* popup = obj->AddComponent<T>();
        popup->animDuration = 0.1f;
        obj->SetActive(false);
        popups->popupInfos.push_back({id, popup});
        return popup;
    }
    void Back() {
        engine::EventSystem::Of(*scene).InjectBackKey();
        Frames(1);
        Seconds(0.15f);
    }
    std::vector<ScreenObj*> screenList;
    PopupManager* popups = nullptr;
    ScreenObjManager* screens = nullptr;
    Popup *plain = nullptr, *stuck = nullptr, *passing = nullptr, *quit = nullptr;
    bool layerOpen = false;
};

// Each press closes one thing, the topmost: the layer, then the newest popup down, then the screen.
TEST_F(BackKeyTest, EachPressClosesWhatIsOnTop) {
    screens->Show("levels");
    popups->Show("plain");
    popups->Show("passing");  // newer, but lets the key go to what is under it
    layerOpen = true;
    Back();
    EXPECT_FALSE(layerOpen);
    EXPECT_TRUE(plain->isShowing);
    Back();
    EXPECT_FALSE(plain->isShowing);
    EXPECT_TRUE(passing->isShowing);
    EXPECT_EQ(screens->CurrentScreenId(), "levels");
    Back();
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    EXPECT_TRUE(passing->isShowing);
    EXPECT_FALSE(engine::Application::QuitRequested());
}

// A popup with no close keeps the key: it stays, and nothing under it moves.
TEST_F(BackKeyTest, APopupWithoutACloseStaysAndHoldsTheKey) {
    popups->Show("stuck");
    Back();
    Back();
    EXPECT_TRUE(stuck->isShowing);
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    EXPECT_FALSE(engine::Application::QuitRequested());
}

// On the menu: headless it quits at once; in a window it asks, and back on the question stays.
TEST_F(BackKeyTest, OnTheMenuAWindowAsksBeforeQuitting) {
    Back();
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ResetQuit();

    screens->confirmQuit = true;
    Back();
    EXPECT_TRUE(quit->isShowing);
    EXPECT_FALSE(engine::Application::QuitRequested());
    Back();
    EXPECT_FALSE(quit->isShowing);
    EXPECT_FALSE(engine::Application::QuitRequested());
    Back();
    ASSERT_TRUE(quit->isShowing);
    static_cast<QuitPopup*>(quit)->OnEventQuit();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
