#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parent())
        for (const auto& c : g->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return g;
    return nullptr;
}

// Calls the handler on every enabled component of the object that has it; a handler may destroy or
// add components, so the list is taken first.
template <class I, class Fn>
bool Execute(GameObject* g, Fn&& fn) {
    if (!g || !g->activeInHierarchy()) return false;
    std::vector<Ref<Component>> comps;
    for (const auto& c : g->components())
        if (dynamic_cast<I*>(c.get())) comps.emplace_back(c.get());
    bool any = false;
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
            fn(*dynamic_cast<I*>(c));
            any = true;
        }
    return any;
}

template <class I, class Fn>
GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* g = FindHandler<I>(start);
    if (g) Execute<I>(g, fn);
    return g;
}

struct RaycastWalk {
    Vec2 world;
    std::vector<GameObject*>* out;
    bool firstOnly;

    // Reverse tree order: what is drawn last is hit first.
    bool Visit(GameObject& g, const Affine2& parentToWorld, const Rect& parentRect, bool inCanvas) {
        if (!g.activeInHierarchy()) return false;
        const RectTransform& rt = g.rect();
        const Rect rect = rt.RectIn(parentRect);
        const Affine2 m = parentToWorld * rt.LocalMatrix(parentRect);
        const float det = m.a * m.d - m.b * m.c;
        bool masked = false;
        for (const auto& c : g.components()) {
            if (!c->enabled()) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->blocksRaycasts) return false;
            if (!inCanvas && dynamic_cast<const Canvas*>(c.get())) inCanvas = true;
            if (dynamic_cast<const RectMask2D*>(c.get())) masked = true;
        }
        const bool degenerate = std::fabs(det) < 1e-12f;
        Vec2 local;
        if (!degenerate) local = m.Inverse().Apply(world);
        if (masked && (degenerate || !rect.Contains(local))) return false;
        const auto& kids = g.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (Visit(**it, m, rect, inCanvas) && firstOnly) return true;
        if (!inCanvas || degenerate) return false;
        for (const auto& c : g.components()) {
            auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !graphic->raycastTarget || !graphic->enabled() || graphic->pendingDestroy()) continue;
            if (rect.Contains(local) && graphic->Raycast(world)) {
                out->push_back(&g);
                return true;
            }
        }
        return false;
    }
};
}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

EventSystem* EventSystem::current() {
    Scene* s = Scene::Active();
    return s ? &Of(*s) : nullptr;
}

EventSystem& EventSystem::Of(Scene& scene) { return UiSystem::Of(scene).events(); }

void EventSystem::InjectPointerDown(Vec2 screen, int id) { queue_.push_back({Raw::Kind::Down, screen, id, {}}); }
void EventSystem::InjectPointerMove(Vec2 screen, int id) { queue_.push_back({Raw::Kind::Move, screen, id, {}}); }
void EventSystem::InjectPointerUp(Vec2 screen, int id) { queue_.push_back({Raw::Kind::Up, screen, id, {}}); }
void EventSystem::InjectScroll(Vec2 screen, Vec2 delta) { queue_.push_back({Raw::Kind::Scroll, screen, kMousePointerId, delta}); }
void EventSystem::InjectBackKey() { queue_.push_back({Raw::Kind::Back, {}, 0, {}}); }

bool EventSystem::backKeyDown() const { return backKeyFrame_ == Time::frameCount(); }

Canvas* EventSystem::mainCanvas() const { return scene_.FindObjectOfType<Canvas>(false); }

Vec2 EventSystem::screenSize() const {
    if (Canvas* c = mainCanvas()) return c->screenSize;
    return {1080, 1920};
}

Vec2 EventSystem::ScreenToWorld(Vec2 screen) const {
    const Vec2 s = screenSize();
    const float unitsPerPixel = Canvas::kWorldHeight / s.y;
    return {(screen.x - s.x / 2) * unitsPerPixel, (s.y / 2 - screen.y) * unitsPerPixel};
}

Vec2 EventSystem::WorldToScreen(Vec2 world) const {
    const Vec2 s = screenSize();
    const float pixelsPerUnit = s.y / Canvas::kWorldHeight;
    return {world.x * pixelsPerUnit + s.x / 2, s.y / 2 - world.y * pixelsPerUnit};
}

Vec2 EventSystem::ScreenPositionOf(const RectTransform& rect) const { return WorldToScreen(rect.position().xy()); }

Vec2 EventSystem::ScreenCenterOf(const RectTransform& rect) const {
    return WorldToScreen(rect.TransformPoint(rect.rect().center()));
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) const {
    // Every hit, topmost first: walk repeatedly, each time collecting all graphics under the point.
    std::vector<GameObject*> out;
    RaycastWalk walk{ScreenToWorld(screen), &out, false};
    const auto& kids = scene_.root().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk.Visit(**it, Affine2{}, Rect{}, false);
    return out;
}

GameObject* EventSystem::RaycastTopmost(Vec2 screen) const {
    std::vector<GameObject*> out;
    RaycastWalk walk{ScreenToWorld(screen), &out, true};
    const auto& kids = scene_.root().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (walk.Visit(**it, Affine2{}, Rect{}, false)) break;
    return out.empty() ? nullptr : out.front();
}

bool EventSystem::IsPointerPressed(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.pressed;
}

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::Accepts(int id) const {
    if (multiTouch_) return true;
    for (const auto& [other, p] : pointers_)
        if (other != id && p.pressed) return false;
    return true;
}

void EventSystem::Process() {
    // Handlers may queue more input (a test driving a chain); that waits for the next frame.
    std::deque<Raw> batch;
    batch.swap(queue_);
    if (!sendNavigationEvents) return;
    for (const Raw& raw : batch) {
        if (raw.kind == Raw::Kind::Back) {
            backKeyFrame_ = Time::frameCount();
            onBackKey.Invoke();
            continue;
        }
        if (raw.kind == Raw::Kind::Scroll) {
            HandleScroll(raw.position, raw.delta);
            continue;
        }
        auto it = pointers_.find(raw.pointerId);
        const bool pressed = it != pointers_.end() && it->second.pressed;
        if (raw.kind == Raw::Kind::Down) {
            if (pressed || !Accepts(raw.pointerId)) continue;
            PointerEventData& p = pointers_[raw.pointerId];
            p = PointerEventData{};
            p.pointerId = raw.pointerId;
            p.position = raw.position;
            p.pressed = true;
            HandleDown(p);
        } else {
            if (!pressed) continue;  // moves and releases of a pointer that never pressed (or was ignored)
            PointerEventData& p = it->second;
            p.delta = raw.position - p.position;
            p.position = raw.position;
            if (raw.kind == Raw::Kind::Move) {
                HandleMove(p);
            } else {
                HandleUp(p);
                pointers_.erase(raw.pointerId);
            }
        }
    }
}

void EventSystem::HandleDown(PointerEventData& p) {
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    GameObject* hit = RaycastTopmost(p.position);
    p.pointerCurrentRaycast = hit;
    p.rawPointerPress = hit;
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    p.pointerPress = press;
    GameObject* drag = FindHandler<IDragHandler>(hit);
    p.pointerDrag = drag;
    if (drag) Execute<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::HandleMove(PointerEventData& p) {
    p.pointerCurrentRaycast = RaycastTopmost(p.position);
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging) {
        const bool beyond = Vec2::Distance(p.position, p.pressPosition) >= dragThreshold;
        if (p.useDragThreshold && !beyond) return;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        // A drag taken over by another object (a list under a button) cancels the press.
        if (GameObject* press = p.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
    }
    if (GameObject* d = p.pointerDrag.get()) Execute<IDragHandler>(d, [&](auto& h) { h.OnDrag(p); });
}

void EventSystem::HandleUp(PointerEventData& p) {
    GameObject* hit = RaycastTopmost(p.position);
    p.pointerCurrentRaycast = hit;
    GameObject* press = p.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
    GameObject* clickHere = FindHandler<IPointerClickHandler>(hit);
    if (press && press == clickHere && p.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(p); });
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
        Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(p); });
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pressed = false;
}

void EventSystem::HandleScroll(Vec2 position, Vec2 delta) {
    PointerEventData p;
    p.pointerId = kMousePointerId;
    p.position = position;
    p.scrollDelta = delta;
    GameObject* hit = RaycastTopmost(position);
    p.pointerCurrentRaycast = hit;
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(p); });
}

}  // namespace engine
