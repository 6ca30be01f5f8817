#pragma once
#include <deque>
#include <map>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/core/Math.h"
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
        enum class Kind { Down, Move, Up, Scroll, Back } kind;
        Vec2 position;
        int pointerId;
        Vec2 delta;
    };
    void HandleDown(PointerEventData& p);
    void HandleMove(PointerEventData& p);
    void HandleUp(PointerEventData& p);
    void HandleScroll(Vec2 position, Vec2 delta);
    bool Accepts(int pointerId) const;

    Scene& scene_;
    std::deque<Raw> queue_;
    std::map<int, PointerEventData> pointers_;
    bool multiTouch_ = true;
    long long backKeyFrame_ = -1;
};

}  // namespace engine
