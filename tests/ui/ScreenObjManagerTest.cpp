/*
 * Drives a ScreenObjManager over three screens and checks the current screen, the back stack, the
 * callbacks and how each screen ends up. Show puts the screen being left on backStack, Back takes
 * entries off, and Home empties the stack when it changes screen. This state changes inside the
 * call, while animated transitions take 0.3 s, so tests read ids and the stack at once and wait
 * before checking visibility. Each test calls Build first, choosing the kind of transition,
 * because the helpers work through the manager it creates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"
#include "ui/ScreenObj.h"
#include "ui/ScreenObjManager.h"

using ScreenObjFrameWork::ScreenObj;
using ScreenObjFrameWork::ScreenObjManager;
using Type = ScreenObj::TransitionInfo::Type;

namespace {

// Three real screens under a canvas and the manager over them, home "menu".
class ScreenObjManagerTest : public EngineFixture {
protected:
    // The screens, the home id and the manager's list are all filled in while the batch is open.
    // Tests expect the home screen to be current as soon as this returns, with no frame in
    // between.
    void Build(bool animate = true, Type type = Type::Fade) {
        engine::Scene::Batch batch(*scene);
        engine::GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (const char* id : {"menu", "levels", "game"}) {
            engine::GameObject* obj = canvas->CreateChild(id);
            obj->rect().Stretch();
            auto* screen = obj->AddComponent<ScreenObj>();
            screen->id = id;
            for (ScreenObj::TransitionInfo* t : {&screen->showTransition, &screen->hideTransition}) {
                t->animate = animate;
                t->animationType = type;
                t->animationDuration = 0.3f;
                // Show and hide record the same id, so an entry tells which screen moved but not
                // in which direction. The captured pointer refers to a string literal and stays
                // valid after the loop.
                t->onTransition.AddListener([this, id] { transitions.push_back(id); });
            }
            screens.push_back(screen);
        }
        manager = canvas->CreateChild("ScreenObjManager")->AddComponent<ScreenObjManager>();
        manager->homeScreenId = "menu";
        for (ScreenObj* s : screens) manager->screens.emplace_back(s);
    }
    // A new, empty scene for a second build in the same test.
    void Fresh() {
        // The runner holds on to the scene, so it is dropped before the scene and made again after
        // it. The old screens go with the old scene, and Build must follow before a helper is
        // used, because it sets the manager anew.
        runner.reset();
        scene = std::make_unique<engine::Scene>();
        runner = std::make_unique<engine::HeadlessRunner>(*scene);
        screens.clear();
        transitions.clear();
    }
    ScreenObj* Screen(const std::string& id) const { return manager->FindScreen(id); }
    // Alpha alone is not enough: the screen must also take input, and stand at x 0 because a swipe
    // moves it sideways. The id has to be that of an existing screen.
    bool Shown(const std::string& id) const {
        ScreenObj* s = Screen(id);
        return s->CG()->alpha == 1.0f && s->CG()->interactable && s->CG()->blocksRaycasts &&
               s->RectT()->anchoredPosition.x == 0;
    }
    // Position is left out, since a swiped screen rests off to one side when hidden.
    bool Hidden(const std::string& id) const {
        ScreenObj* s = Screen(id);
        return s->CG()->alpha == 0.0f && !s->CG()->interactable && !s->CG()->blocksRaycasts;
    }
    // The injected key is handled by the next frame, so one has to run before the result can be
    // read.
    void BackKey() {
        engine::EventSystem::Of(*scene).InjectBackKey();
        Frames(1);
    }
    std::vector<ScreenObj*> screens;
    ScreenObjManager* manager = nullptr;
    std::vector<std::string> transitions;
};

TEST_F(ScreenObjManagerTest, StartsOnTheHomeScreenWithEveryOtherScreenHidden) {
    Build();
    EXPECT_EQ(manager->CurrentScreenId(), "menu");
    EXPECT_TRUE(manager->MainScreen());
    EXPECT_TRUE(manager->backStack.empty());
    EXPECT_TRUE(Shown("menu"));
    EXPECT_TRUE(Hidden("levels"));
    EXPECT_TRUE(Hidden("game"));
}

TEST_F(ScreenObjManagerTest, ForwardNavigationKeepsEachLeftScreenOnceAndRaisesItsCallbacks) {
    Build();
    std::vector<std::string> switched, shown;
    manager->OnSwitchingScreens = [&](const std::string& a, const std::string& b) { switched.push_back(a + ">" + b); };
    manager->OnShowingScreen = [&](const std::string& id) { shown.push_back(id); };
    manager->Show("menu");  // already current: nothing at all
    EXPECT_TRUE(switched.empty());
    EXPECT_TRUE(shown.empty());
    // The stack grows as [menu], [menu, levels], [menu, levels, game]. The last step leaves "menu"
    // again, which is already listed, so it is neither added twice nor moved to the end.
    for (const char* id : {"levels", "game", "menu", "levels"}) manager->Show(id);
    EXPECT_EQ(manager->backStack, (std::vector<std::string>{"menu", "levels", "game"}));
    EXPECT_EQ(switched, (std::vector<std::string>{"menu>levels", "levels>game", "game>menu", "menu>levels"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"levels", "game", "menu", "levels"}));
    // Outlasts the 0.3 s transitions, including the earlier ones that were cut short by the next
    // Show.
    Seconds(0.4f);
    EXPECT_TRUE(Shown("levels"));
    EXPECT_TRUE(Hidden("menu"));
}

// menu > game > menu > game leaves [menu, game] with "game" current: going back must reach the
// menu, not hide and re-show the game screen.
TEST_F(ScreenObjManagerTest, BackSkipsStackEntriesOfTheCurrentScreen) {
    Build();
    for (const char* id : {"game", "menu", "game"}) manager->Show(id);
    ASSERT_EQ(manager->backStack, (std::vector<std::string>{"menu", "game"}));
    // The last entry, "game", is the current screen and is passed over. Going back then drops both
    // that entry and "menu", which leaves the stack empty.
    EXPECT_EQ(manager->BackTarget(), "menu");
    transitions.clear();
    BackKey();
    EXPECT_EQ(manager->CurrentScreenId(), "menu");
    EXPECT_TRUE(manager->backStack.empty());
    // A single frame has run, far less than 0.3 s, so the listeners are called as a transition
    // begins and not when it ends. The hide comes before the show.
    EXPECT_EQ(transitions, (std::vector<std::string>{"game", "menu"}));  // game hidden once, menu shown

    // Explicitly asking to go back to the current screen changes nothing either.
    manager->Show("game");
    manager->Back("game");
    EXPECT_EQ(manager->CurrentScreenId(), "game");
    EXPECT_EQ(manager->backStack, (std::vector<std::string>{"menu"}));
}

TEST_F(ScreenObjManagerTest, BackPopsOnlyWhenTheScreenWasShown) {
    AllowLog("with the id nowhere");
    AllowLog("with the given screenId: nowhere");
    Build();
    manager->Show("levels");
    manager->Show("game");
    // No screen has this id, so nothing is shown and both stack entries must survive for a later
    // Back.
    manager->Back("nowhere");
    EXPECT_EQ(manager->backStack, (std::vector<std::string>{"menu", "levels"}));
    EXPECT_EQ(manager->CurrentScreenId(), "game");
    EXPECT_TRUE(engine::Log::Contains("[ScreenTransitionController] No Screen exists with the id nowhere",
                                      engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("[ScreenController] Could not find screen with the given screenId: nowhere",
                                      engine::LogLevel::Error));

    manager->Back("");  // nothing
    EXPECT_EQ(manager->backStack.size(), 2u);
    // The last entry goes even when it is not the screen gone back to.
    manager->Back("menu");
    EXPECT_EQ(manager->CurrentScreenId(), "menu");
    // The stack was [menu, levels]. "levels" is taken off as the last entry, while "menu" stays
    // although it is now current; BackTarget passes over such entries.
    EXPECT_EQ(manager->backStack, (std::vector<std::string>{"menu"}));
}

TEST_F(ScreenObjManagerTest, BackWithNothingToGoBackToWarnsAndHomeForgetsTheStack) {
    AllowLog("There is no screen on the back stack to go back to.");
    Build();
    // "levels" is a real screen, but with an empty stack Back refuses it and gives a warning
    // instead of an error.
    manager->Back("levels");
    EXPECT_TRUE(engine::Log::Contains("[ScreenController] There is no screen on the back stack to go back to.",
                                      engine::LogLevel::Warning));
    EXPECT_EQ(manager->CurrentScreenId(), "menu");

    manager->Show("levels");
    manager->Show("game");
    manager->Home();
    EXPECT_EQ(manager->CurrentScreenId(), "menu");
    EXPECT_TRUE(manager->backStack.empty());
    // Set by hand while the home screen is current, to show that Home clears the stack only when
    // it really changes screen.
    manager->backStack = {"levels"};
    manager->Home();  // already home: the stack stays
    EXPECT_EQ(manager->backStack, (std::vector<std::string>{"levels"}));
}

TEST_F(ScreenObjManagerTest, BackKeyGoesBackOrQuitsOnTheMenu) {
    Build();
    manager->Show("levels");
    BackKey();
    EXPECT_EQ(manager->CurrentScreenId(), "menu");
    // Checked between the two presses, because the same key navigates while there is a screen to
    // go back to and asks to quit on the home screen.
    EXPECT_FALSE(engine::Application::QuitRequested());
    BackKey();
    EXPECT_TRUE(engine::Log::Contains("Quit Game"));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// Coming back to a screen whose hide is still running must not end with the hide's finish.
TEST_F(ScreenObjManagerTest, AScreenShownAgainDuringItsHideEndsVisible) {
    for (Type type : {Type::Fade, Type::Swipe}) {
        SCOPED_TRACE(type == Type::Fade ? "fade" : "swipe");
        Fresh();
        Build(true, type);
        manager->Show("levels");
        // The menu's hide is 0.1 s into its 0.3 s when Back shows the menu again. The 0.5 s wait
        // below passes the point where that hide would have ended; if it were still running, its
        // last step would make the menu invisible.
        Seconds(0.1f);
        manager->Back("menu");
        Seconds(0.5f);
        EXPECT_TRUE(Shown("menu"));
        EXPECT_TRUE(Hidden("levels"));
    }
}

TEST_F(ScreenObjManagerTest, TransitionsWithoutAnimationOrImmediateAreInstant) {
    Build(false);
    // Drops what starting up recorded, so the list below holds this one navigation.
    transitions.clear();
    manager->Show("levels");
    EXPECT_TRUE(Shown("levels"));
    EXPECT_TRUE(Hidden("menu"));
    EXPECT_EQ(transitions, (std::vector<std::string>{"menu", "levels"}));

    Fresh();
    Build(true, Type::Swipe);
    const float w = Screen("game")->RectT()->size().x;
    // The last argument decides whether the change is immediate. With false the swipe starts at
    // once from x = w and moves in over the following frames.
    manager->Show("game", false, false);
    EXPECT_EQ(Screen("game")->RectT()->anchoredPosition.x, w);  // forward: comes in from the right
    manager->Show("levels", false, true);
    EXPECT_TRUE(Hidden("game"));  // an immediate hide is invisible at once
    // Visibility changes within the call, but positions are read after a frame. "game", which had
    // just started to come in at w, is then at -w, the side a screen leaves to when going forward.
    Frames(1);
    EXPECT_TRUE(Shown("levels"));
    EXPECT_EQ(Screen("game")->RectT()->anchoredPosition.x, -w);
}

}  // namespace
