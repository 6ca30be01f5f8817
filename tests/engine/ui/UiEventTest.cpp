/*
 * Drives the UI event system with injected pointers and keys, and checks which object is hit and
 * which handlers run. Hit tests query the tree directly and answer at once, while injected input
 * is queued until a frame runs, so tests call Frames before they look at handler results. Handler
 * order is read from a shared log that is emptied before each test. Positions are given in canvas
 * units around the centre and converted to screen pixels for the event system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// Shared by the Pad instances, so entries from different objects keep their relative order. Tests
// that check two gestures clear it in between.
std::vector<std::string> g_log;

// Writes each pointer callback to the log with its tag, so one comparison checks the receiver, the
// order and the absence of extra events.
struct Pad : Component, IPointerDownHandler, IDragHandler, IPointerUpHandler, IPointerClickHandler {
    std::string tag;
    explicit Pad(std::string t) : tag(std::move(t)) {}
    void OnPointerDown(PointerEventData&) override { g_log.push_back(tag + ".down"); }
    void OnDrag(PointerEventData& e) override {
        // The object under the pointer now, which may differ from the one that receives the drag;
        // it is null over empty space.
        GameObject* over = e.pointerCurrentRaycast.get();
        g_log.push_back(tag + ".drag:" + (over ? over->name : "-"));
    }
    void OnPointerUp(PointerEventData&) override { g_log.push_back(tag + ".up"); }
    void OnPointerClick(PointerEventData&) override { g_log.push_back(tag + ".click"); }
};

class UiEventTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_log.clear();
    }
    // Name of the topmost object hit at a canvas position, or "-" when nothing is there. It reads
    // the tree as it stands, with no frame in between.
    std::string Hit(Vec2 canvasPos) {
        GameObject* g = events->RaycastTopmost(Screen(canvasPos));
        return g ? g->name : "-";
    }
};

TEST_F(UiEventTest, TopmostIsTheLastInTreeOrderAndFollowsSiblingMovesAtOnce) {
    GameObject* a = Element("a", {0, 0}, {200, 200});
    Element("b", {50, 0}, {200, 200});
    GameObject* parent = Element("p", {-300, 0}, {100, 100});
    Element("child", {0, 0}, {50, 50}, parent);
    // a spans -100 to 100 and b spans -50 to 150, so both cover the centre and tree order decides.
    EXPECT_EQ(Hit({0, 0}), "b");
    EXPECT_EQ(Hit({-90, 0}), "a");  // only a reaches that far left
    a->SetAsLastSibling();
    EXPECT_EQ(Hit({0, 0}), "a");    // same frame, no layout pass needed
    EXPECT_EQ(Hit({-300, 0}), "child");
    // child spans -325 to -275 and p spans -350 to -250, so this point is on the parent alone.
    EXPECT_EQ(Hit({-340, 0}), "p");
    EXPECT_EQ(Hit({400, 400}), "-");
}

TEST_F(UiEventTest, RaycastSkipsWhatCannotBeHit) {
    Element("under", {0, 0}, {400, 400});
    GameObject* top = Element("top", {0, 0}, {400, 400});
    EXPECT_EQ(Hit({0, 0}), "top");
    // The lambdas hold top by reference, so the cases must run while this test's locals are alive.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Case cases[] = {
        {"not a raycast target", [&] { top->GetComponent<Image>()->raycastTarget = false; },
         [&] { top->GetComponent<Image>()->raycastTarget = true; }},
        {"inactive", [&] { top->SetActive(false); }, [&] { top->SetActive(true); }},
        {"scaled to zero", [&] { top->rect().localScale = {0, 0, 1}; }, [&] { top->rect().localScale = {1, 1, 1}; }},
        {"group lets rays through", [&] { top->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [&] { top->GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
        {"disabled graphic", [&] { top->GetComponent<Image>()->SetEnabled(false); },
         [&] { top->GetComponent<Image>()->SetEnabled(true); }},
    };
    // Checking again after undo keeps the cases independent: a change left behind would make the
    // next case pass for the wrong reason. The CanvasGroup stays on top afterwards, with ray
    // blocking turned back on.
    for (const auto& c : cases) {
        c.apply();
        EXPECT_EQ(Hit({0, 0}), "under") << c.what;
        c.undo();
        EXPECT_EQ(Hit({0, 0}), "top") << c.what;
    }
    // Transparent still blocks: a popup's dimmer catches the touches meant for what is under it.
    top->GetComponent<Image>()->color.a = 0;
    EXPECT_EQ(Hit({0, 0}), "top");
}

TEST_F(UiEventTest, MaskClipsHitsAndRotationIsHonoured) {
    GameObject* viewport = Element("viewport", {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    Element("row", {0, 150}, {200, 200}, viewport);
    // row spans 50 to 250 vertically and the viewport ends at 100, so 90 lies inside both, while
    // 150 is on the row but clipped.
    EXPECT_EQ(Hit({0, 90}), "row");
    EXPECT_EQ(Hit({0, 150}), "-");  // the part outside the viewport is not there

    GameObject* bar = Element("bar", {-400, -600}, {200, 20});
    // Unrotated, the bar covers only -610 to -590 vertically. Turned by 90 degrees its length of
    // 200 runs from -700 to -500, which takes in -670.
    EXPECT_EQ(Hit({-400, -670}), "-");
    bar->rect().localEulerAngles.z = 90;
    EXPECT_EQ(Hit({-400, -670}), "bar");
}

TEST_F(UiEventTest, PressDragReleaseBelongToThePressedObject) {
    GameObject* board = Element("board", {0, 0}, {600, 600});
    board->AddComponent<Pad>("board");
    Element("tile1", {-100, 0}, {100, 100}, board);  // tiles are targets; the board handles them
    Element("tile2", {100, 0}, {100, 100}, board);
    GameObject* other = Element("other", {0, 500}, {300, 200});
    other->AddComponent<Pad>("other");

    // The whole gesture is queued and handled in one frame, yet each move past the threshold is
    // reported separately, with what was under the pointer at that point.
    Press({-100, 0});
    Move({-95, 0});  // under the drag threshold
    Move({100, 0});
    Move({0, 500});  // over another handler: the drag stays with the board
    Release({0, 500});
    Frames(1);
    // The 5 unit move leaves no entry. Release goes to the board although the pointer is over
    // other, and no click follows the drag.
    EXPECT_EQ(g_log, (std::vector<std::string>{"board.down", "board.drag:tile2", "board.drag:other", "board.up"}));
    EXPECT_FALSE(events->IsPointerPressed());

    g_log.clear();
    // A release 10 units away with no drag in between still counts as a click, and up comes before
    // click.
    Press({-100, 0});
    Release({-90, 0});
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"board.down", "board.up", "board.click"}));
}

TEST_F(UiEventTest, EventsWaitForTheNextInputPhase) {
    GameObject* board = Element("board", {0, 0}, {600, 600});
    board->AddComponent<Pad>("board");
    Press({0, 0});
    // Injecting only queues the event; handlers run inside the frame, not inside the call that
    // injects.
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(events->queuedEventCount(), 1u);
    Frames(1);
    EXPECT_EQ(g_log, std::vector<std::string>{"board.down"});
}

TEST_F(UiEventTest, ButtonClicksOnlyWhenReleasedOnItAndTintsWhilePressed) {
    GameObject* go = Element("button", {0, 0}, {300, 120});
    auto* button = go->AddComponent<Button>();
    int clicks = 0, downs = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onPointerDown.AddListener([&](PointerEventData&) { ++downs; });
    Image* image = go->GetComponent<Image>();

    Press({0, 0});
    Frames(1);
    // Pressed and released states need a frame each, because a press and release in the same frame
    // would end on the normal tint.
    EXPECT_EQ(image->tint, button->pressedColor);
    Release({10, 10});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->normalColor);
    EXPECT_EQ(image->color, Color::White());  // the colour stays the game's

    Press({0, 0});
    // The button reaches 60 units up from its centre, so 400 is well outside. The press still
    // counts in downs, but no click follows.
    Release({0, 400});  // slid off
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);

    // Not interactable, itself or through a canvas group: no click, no press hook, disabled look.
    button->interactable = false;
    Press({0, 0});
    Release({0, 0});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(image->tint, button->disabledColor);
    // The button's own flag is restored first, so the group on the canvas root is the only thing
    // left that can block the click.
    button->interactable = true;
    canvasObject->AddComponent<CanvasGroup>()->interactable = false;
    Press({0, 0});
    Release({0, 0});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, ADragTakenByTheListCancelsTheButtonInIt) {
    GameObject* view = Element("view", {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Element("content", {0, 0}, {400, 1000}, view, false);
    // The scroll view moves this rectangle; the button sits inside it, so both are candidates for
    // the same press.
    scroll->content = &content->rect();
    GameObject* go = Element("button", {0, 0}, {300, 100}, content);
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frames(1);

    Press({0, 0});
    // The pointer comes back to the button before release, so the missing click can only come from
    // the list having taken the drag.
    Move({0, 60});
    Release({0, 0});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    // A plain tap afterwards shows that the cancelled press left nothing behind that blocks later
    // clicks.
    Press({0, 0});
    Release({0, 0});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, WithMultiTouchOffASecondFingerIsIgnored) {
    GameObject* board = Element("board", {0, 0}, {600, 600});
    board->AddComponent<Pad>("board");
    // The second pointer goes down, moves and lifts while the first is held. None of it may reach
    // the board, and its release must not end the first press.
    events->SetMultiTouchEnabled(false);
    events->InjectPointerDown(Screen({0, 0}), 1);
    events->InjectPointerDown(Screen({100, 0}), 2);
    events->InjectPointerMove(Screen({100, 100}), 2);
    events->InjectPointerUp(Screen({100, 100}), 2);
    events->InjectPointerUp(Screen({0, 0}), 1);
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"board.down", "board.up", "board.click"}));

    g_log.clear();
    // The same two presses now both arrive, which shows that the setting, not the positions, held
    // back the second one.
    events->SetMultiTouchEnabled(true);
    events->InjectPointerDown(Screen({0, 0}), 1);
    events->InjectPointerDown(Screen({100, 0}), 2);
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"board.down", "board.down"}));
}

TEST_F(UiEventTest, BackKeyIsPolledForOneFrameAndSubscribed) {
    int heard = 0;
    events->onBackKey.AddListener([&] { ++heard; });
    events->InjectBackKey();
    // The key is queued like pointer input, so the flag is still false here. It turns true for the
    // next frame only, and the listener is called once.
    EXPECT_FALSE(events->backKeyDown());
    Frames(1);
    EXPECT_TRUE(events->backKeyDown());
    EXPECT_EQ(heard, 1);
    Frames(1);
    EXPECT_FALSE(events->backKeyDown());
}

TEST_F(UiEventTest, ScreenAndWorldMeetThroughTheCanvasCamera) {
    GameObject* tile = Element("tile", {270, -480}, {100, 100});
    const Vec2 screen = events->ScreenPositionOf(tile->rect());
    // On the 1080 x 1920 canvas the centre is (540, 960), giving 540 + 270 = 810 and 960 + 480 =
    // 1440: screen y grows downwards while canvas y grows upwards.
    EXPECT_NEAR(screen.x, 810, 1e-3);
    EXPECT_NEAR(screen.y, 1440, 1e-3);
    const Vec2 world = events->ScreenToWorld(screen);
    // 1920 canvas units span 10 world units, so 270 becomes about 1.406 and -480 becomes -2.5.
    EXPECT_NEAR(world.x, 270 * 10.0f / 1920, 1e-5);
    EXPECT_NEAR(world.y, -2.5f, 1e-5);
    // A half-size window sees the same world.
    canvas->Fit({540, 960});
    // At half size the pixel position halves from 810 to 405, while (270, 480), the middle of the
    // new window, still maps to world x = 0.
    EXPECT_NEAR(events->ScreenPositionOf(tile->rect()).x, 405, 1e-3);
    EXPECT_NEAR(events->ScreenToWorld({270, 480}).x, 0, 1e-5);
}

}  // namespace
