#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/KeyEvents.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Scene;

// Routes pointer input to the UI. Front ends and tests queue raw events; they are handled in order in
// the next frame's input phase. A press goes to the topmost raycast target under the pointer (the
// nearest object from there up that has a press handler); the drag belongs to the object that owned
// the press (the nearest drag handler from the hit up) wherever the pointer goes; the release goes
// to the pressed object, and a click follows when it lands back on it.
//
// Keys: Tab (Shift+Tab backwards) and the arrows move the keyboard focus over the buttons that a tap
// could reach now, in reading order; Enter or Space presses the focused one. What the focus does not
// take goes to onKey. Escape is the back key. Text input (letters as typed) goes to onTextInput.
class EventSystem {
public:
    static constexpr int kMousePointerId = 0;

    explicit EventSystem(Scene& scene);

    // Of the active scene; null without one.
    static EventSystem* current();
    static EventSystem& Of(Scene& scene);

    // Raw input, screen pixels (origin top-left, y down).
    void InjectPointerDown(Vec2 screen, int pointerId = kMousePointerId);
    void InjectPointerMove(Vec2 screen, int pointerId = kMousePointerId);
    void InjectPointerUp(Vec2 screen, int pointerId = kMousePointerId);
    void InjectScroll(Vec2 screen, Vec2 wheelDelta);
    void InjectBackKey();
    // Escape is the back key; the others go to the focus and then to onKey.
    void InjectKeyDown(Key key, bool shift = false);
    // UTF-8, as typed.
    void InjectTextInput(std::string utf8);
    std::size_t queuedEventCount() const { return queue_.size(); }

    // Off: while one pointer is down every other pointer is ignored.
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool multiTouchEnabled() const { return multiTouch_; }
    // Screen pixels a pressed pointer must move before a drag begins (unless the drag handler turns it off).
    float dragThreshold = 10;
    // Off: input is dropped (the queue is still emptied).
    bool sendNavigationEvents = true;

    // The platform back key (Escape on the desktop): polled during the frame it arrived, or subscribed.
    bool backKeyDown() const;
    Event<> onBackKey;
    // A listener that has dealt with the key (an overlay closing itself) keeps it from the pollers.
    void ConsumeBackKey() { backKeyFrame_ = -1; }

    // Keys the focus did not use, and typed text; handled in the input phase like the pointer.
    Event<KeyEventData&> onKey;
    Event<const std::string&> onTextInput;

    // The object with the keyboard focus: a button a tap could reach now. Null when there is none or
    // the focused one has gone out of reach (hidden, covered, no longer interactable). A press of
    // the pointer drops the focus: the ring is for keyboard users.
    GameObject* focused() const;
    void SetFocus(GameObject* object);
    // Buttons a tap could reach now (interactable, and the topmost target at their centre), in reading
    // order: top to bottom, left to right within a row.
    std::vector<GameObject*> FocusableObjects() const;
    bool IsFocusable(const GameObject& object) const;

    // Topmost first. Hidden, zero-scaled, clipped-away and non-blocking graphics are skipped.
    GameObject* RaycastTopmost(Vec2 screen) const;
    std::vector<GameObject*> RaycastAll(Vec2 screen) const;
    bool IsPointerPressed(int pointerId = kMousePointerId) const;
    const PointerEventData* pointer(int pointerId) const;

    // Projection through the main canvas's camera (the first canvas of the scene).
    Canvas* mainCanvas() const;
    Vec2 screenSize() const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // Where an element's pivot is on the screen, and its rectangle's centre; for tests driving the UI.
    Vec2 ScreenPositionOf(const RectTransform& rect) const;
    Vec2 ScreenCenterOf(const RectTransform& rect) const;

    // The input phase (called by the frame loop).
    void Process();

private:
    struct Raw {
        enum class Kind { Down, Move, Up, Scroll, Back, Key, Text } kind;
        Vec2 position;
        int pointerId = 0;
        Vec2 delta;
        Key key = Key::Enter;
        bool shift = false;
        std::string text;
    };
    void HandleDown(PointerEventData& p);
    void HandleMove(PointerEventData& p);
    void HandleUp(PointerEventData& p);
    void HandleScroll(Vec2 position, Vec2 delta);
    bool Accepts(int pointerId) const;
    void HandleKey(KeyEventData& e);
    // The next focus for Tab (step +1 or -1) or an arrow; null when there is nothing to go to.
    GameObject* NextInReadingOrder(int step) const;
    GameObject* NextInDirection(Vec2 direction) const;

    Scene& scene_;
    std::deque<Raw> queue_;
    std::map<int, PointerEventData> pointers_;
    bool multiTouch_ = true;
    long long backKeyFrame_ = -1;
    Ref<GameObject> focus_;
};

}  // namespace engine
