/*
 * Queues raw input and, in Process, turns it into handler calls on scene objects. Pointer input is
 * raycast against the UI tree, and the nearest ancestor with a suitable handler receives it. Each
 * pressed pointer keeps its press and drag targets in pointers_ from down to up. Keys move or
 * submit the focus, which is held in focus_ and checked against the scene whenever it is read.
 * Handlers can destroy objects midway, so targets are held as references and fetched again before
 * use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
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
// Climbs from start to the first object with an active, enabled component of type I, so a hit on a
// label inside a button reaches the button. A null start gives null.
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
    // Checked again right before each call: a component that an earlier handler destroyed or
    // disabled is skipped.
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
            fn(*dynamic_cast<I*>(c));
            any = true;
        }
    return any;
}

// Sends the event to the nearest handler and returns that object, or null if none was found, so
// the caller can remember who took it.
template <class I, class Fn>
GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* g = FindHandler<I>(start);
    if (g) Execute<I>(g, fn);
    return g;
}

// Depth-first hit test of one world point. Hits are appended to out, and firstOnly ends the walk
// at the first one.
struct RaycastWalk {
    Vec2 world;
    std::vector<GameObject*>* out;
    bool firstOnly;

    // Reverse tree order: what is drawn last is hit first.
    bool Visit(GameObject& g, const Affine2& parentToWorld, const Rect& parentRect, bool inCanvas) {
        if (!g.activeInHierarchy()) return false;
        const RectTransform& rt = g.rect();
        const Rect rect = rt.RectIn(parentRect);
        // Matrices and rects are built up on the way down, since a child's rect depends on its
        // parent's.
        const Affine2 m = parentToWorld * rt.LocalMatrix(parentRect);
        const float det = m.a * m.d - m.b * m.c;
        bool masked = false;
        for (const auto& c : g.components()) {
            if (!c->enabled()) continue;
            // A group that doesn't block raycasts removes the object and everything below it from
            // the test.
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->blocksRaycasts) return false;
            // Passed on to the children, so a graphic counts when a canvas sits on its own object
            // or on an ancestor.
            if (!inCanvas && dynamic_cast<const Canvas*>(c.get())) inCanvas = true;
            if (dynamic_cast<const RectMask2D*>(c.get())) masked = true;
        }
        // A rect scaled to nothing has no inverse matrix, so the point can't be brought into its
        // local space.
        const bool degenerate = std::fabs(det) < 1e-12f;
        Vec2 local;
        if (!degenerate) local = m.Inverse().Apply(world);
        // A point outside the mask misses the whole subtree, including children that stick out of
        // it.
        if (masked && (degenerate || !rect.Contains(local))) return false;
        const auto& kids = g.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (Visit(**it, m, rect, inCanvas) && firstOnly) return true;
        // The object's own graphics come after its children, which are drawn on top of it.
        if (!inCanvas || degenerate) return false;
        for (const auto& c : g.components()) {
            auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !graphic->raycastTarget || !graphic->enabled() || graphic->pendingDestroy()) continue;
            if (rect.Contains(local) && graphic->Raycast(world)) {
                out->push_back(&g);
                // Returns after one match, so an object with several graphics is listed once.
                return true;
            }
        }
        return false;
    }
};
}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

// Follows the active scene and is null when there is none.
EventSystem* EventSystem::current() {
    Scene* s = Scene::Active();
    return s ? &Of(*s) : nullptr;
}

EventSystem& EventSystem::Of(Scene& scene) { return UiSystem::Of(scene).events(); }

namespace {
template <class Raw, class Kind>
Raw Pointer(Kind kind, Vec2 screen, int id, Vec2 delta = {}) {
    Raw r;
    r.kind = kind;
    r.position = screen;
    r.pointerId = id;
    r.delta = delta;
    return r;
}
}  // namespace

// The Inject methods just queue; no handler runs until Process.
void EventSystem::InjectPointerDown(Vec2 screen, int id) { queue_.push_back(Pointer<Raw>(Raw::Kind::Down, screen, id)); }
void EventSystem::InjectPointerMove(Vec2 screen, int id) { queue_.push_back(Pointer<Raw>(Raw::Kind::Move, screen, id)); }
void EventSystem::InjectPointerUp(Vec2 screen, int id) { queue_.push_back(Pointer<Raw>(Raw::Kind::Up, screen, id)); }
void EventSystem::InjectScroll(Vec2 screen, Vec2 delta) {
    queue_.push_back(Pointer<Raw>(Raw::Kind::Scroll, screen, kMousePointerId, delta));
}
void EventSystem::InjectBackKey() { queue_.push_back(Pointer<Raw>(Raw::Kind::Back, {}, 0)); }

void EventSystem::InjectKeyDown(Key key, bool shift) {
    // Escape goes out as a back event, so it reaches onBackKey and never HandleKey or onKey.
    if (key == Key::Escape) return InjectBackKey();
    Raw r = Pointer<Raw>(Raw::Kind::Key, {}, 0);
    r.key = key;
    r.shift = shift;
    queue_.push_back(std::move(r));
}

void EventSystem::InjectTextInput(std::string utf8) {
    if (utf8.empty()) return;
    Raw r = Pointer<Raw>(Raw::Kind::Text, {}, 0);
    r.text = std::move(utf8);
    queue_.push_back(std::move(r));
}

// True for the rest of the frame in which Process handled a back event, with no flag to reset.
bool EventSystem::backKeyDown() const { return backKeyFrame_ == Time::frameCount(); }

Canvas* EventSystem::mainCanvas() const { return scene_.FindObjectOfType<Canvas>(false); }

Vec2 EventSystem::screenSize() const {
    if (Canvas* c = mainCanvas()) return c->screenSize;
    // Without a canvas a portrait size stands in, so the conversions still have a nonzero height
    // to divide by.
    return {1080, 1920};
}

// Uses the height for both axes, so pixels stay square. On a 1080x1920 screen (540, 960) maps to
// (0, 0), and (540, 0) to half of kWorldHeight above it.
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

// Walks the root's children from last to first, the same order that Visit uses further down.
std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) const {
    // Every hit, topmost first: walk repeatedly, each time collecting all graphics under the point.
    std::vector<GameObject*> out;
    RaycastWalk walk{ScreenToWorld(screen), &out, false};
    const auto& kids = scene_.root().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk.Visit(**it, Affine2{}, Rect{}, false);
    return out;
}

// The first hit in reverse drawing order is the topmost one, so the walk can end there.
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

// With multi-touch off, a new pointer is refused while another is held; pressing the same id again
// is handled in Process.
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
    // The batch was already taken from the queue, so input that arrives while events are off is
    // dropped, not delivered later.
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
        if (raw.kind == Raw::Kind::Key) {
            KeyEventData e;
            e.key = raw.key;
            e.shift = raw.shift;
            HandleKey(e);
            continue;
        }
        if (raw.kind == Raw::Kind::Text) {
            onTextInput.Invoke(raw.text);
            continue;
        }
        auto it = pointers_.find(raw.pointerId);
        const bool pressed = it != pointers_.end() && it->second.pressed;
        if (raw.kind == Raw::Kind::Down) {
            // A second down for a pointer already held is ignored, so its press and drag targets
            // aren't overwritten.
            if (pressed || !Accepts(raw.pointerId)) continue;
            PointerEventData& p = pointers_[raw.pointerId];
            // Starts from a blank record so that nothing from an earlier press of this id carries
            // over.
            p = PointerEventData{};
            p.pointerId = raw.pointerId;
            p.position = raw.position;
            p.pressed = true;
            HandleDown(p);
        } else {
            if (!pressed) continue;  // moves and releases of a pointer that never pressed (or was ignored)
            PointerEventData& p = it->second;
            // Measured from the last handled position, so it has to be computed before position is
            // overwritten.
            p.delta = raw.position - p.position;
            p.position = raw.position;
            if (raw.kind == Raw::Kind::Move) {
                HandleMove(p);
            } else {
                HandleUp(p);
                // Erased after the handlers ran, so they can still look the pointer up; afterwards
                // pointer(id) is null until the next press.
                pointers_.erase(raw.pointerId);
            }
        }
    }
}

// Chooses the targets for the whole gesture: later moves and the release go to the objects found
// here, even when the pointer has left them.
void EventSystem::HandleDown(PointerEventData& p) {
    // Any accepted press ends keyboard focus.
    focus_ = nullptr;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    // Set before the handlers run, so OnInitializePotentialDrag can turn it off and let the drag
    // begin on the first move.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    GameObject* hit = RaycastTopmost(p.position);
    p.pointerCurrentRaycast = hit;
    p.rawPointerPress = hit;
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles clicks but not downs still has to be remembered, or HandleUp would
    // have nothing to click.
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
        // Measured from the press point, not the last move, so slow movement adds up. With a
        // threshold of 10, a press at (100, 100) starts dragging at (106, 108), which is exactly
        // 10 away.
        const bool beyond = Vec2::Distance(p.position, p.pressPosition) >= dragThreshold;
        if (p.useDragThreshold && !beyond) return;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        // A drag taken over by another object (a list under a button) cancels the press.
        if (GameObject* press = p.pointerPress.get(); press && press != drag) {
            // The pressed object gets its release now, so a Button drops its pressed tint; with
            // pointerPress cleared, HandleUp sends it neither a second release nor a click.
            Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
    }
    // Read again because OnBeginDrag may have destroyed or replaced the drag target.
    if (GameObject* d = p.pointerDrag.get()) Execute<IDragHandler>(d, [&](auto& h) { h.OnDrag(p); });
}

// Handlers are called in a fixed order: release, click, then end of drag.
void EventSystem::HandleUp(PointerEventData& p) {
    GameObject* hit = RaycastTopmost(p.position);
    p.pointerCurrentRaycast = hit;
    GameObject* press = p.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
    // A click needs the release to land on the object that was pressed, or on one of its
    // descendants that leads up to it. Sliding off before letting go cancels it.
    GameObject* clickHere = FindHandler<IPointerClickHandler>(hit);
    if (press && press == clickHere && p.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(p); });
    // A press that never passed the drag threshold had no OnBeginDrag, so it gets no OnEndDrag.
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
        Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(p); });
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pressed = false;
}

// Uses a temporary event, so scrolling neither needs a pressed pointer nor disturbs one in
// pointers_.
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

namespace engine {

// ---- keyboard focus ---------------------------------------------------------------------------

bool EventSystem::IsFocusable(const GameObject& object) const {
    if (!object.activeInHierarchy() || object.rect().IsDegenerate()) return false;
    const auto* button = object.GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    // What a tap at its centre would reach: a button under a popup's shade, behind a mask or on a
    // hidden screen is not there for the keyboard either.
    GameObject* hit = RaycastTopmost(ScreenCenterOf(object.rect()));
    // A hit on a child, such as the button's label, counts as reaching the button.
    return hit && (hit == &object || hit->IsChildOf(&object));
}

// Lists the focusable buttons in reading order, top to bottom and left to right within a row. It
// is rebuilt on each call and raycasts for each candidate, so its cost grows with the number of
// buttons.
std::vector<GameObject*> EventSystem::FocusableObjects() const {
    struct Item {
        GameObject* object;
        Vec2 centre;
        float height;
    };
    std::vector<Item> items;
    std::vector<GameObject*> stack{&scene_.root()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Skips the children as well, since they are not pushed.
        if (!g->activeInHierarchy()) continue;
        if (g->GetComponent<Button>() && IsFocusable(*g)) {
            const auto corners = g->rect().GetWorldCorners();
            const float top = WorldToScreen(corners[1]).y, bottom = WorldToScreen(corners[0]).y;
            items.push_back({g, ScreenCenterOf(g->rect()), std::fabs(bottom - top)});
        }
        const auto& kids = g->children();
        // Pushed in reverse so the first child is popped first. The stable sorts then leave
        // buttons with equal positions in tree order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    // Rows first: centres closer in height than a third of the smaller button share a row.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.centre.y < b.centre.y; });
    std::vector<GameObject*> out;
    // Each row is measured from its first item, so small steps can't chain into one tall row. With
    // heights of 90 the limit is 30: centres at 100 and 120 share a row, and 135 starts the next.
    for (std::size_t start = 0; start < items.size();) {
        std::size_t end = start + 1;
        while (end < items.size() &&
               items[end].centre.y - items[start].centre.y < std::min(items[start].height, items[end].height) / 3)
            ++end;
        std::stable_sort(items.begin() + static_cast<long>(start), items.begin() + static_cast<long>(end),
                         [](const Item& a, const Item& b) { return a.centre.x < b.centre.x; });
        for (std::size_t i = start; i < end; ++i) out.push_back(items[i].object);
        start = end;
    }
    return out;
}

// Returns null while the focused button is hidden, covered or disabled, but leaves focus_ set, so
// focus comes back when the button does.
GameObject* EventSystem::focused() const {
    GameObject* g = focus_.get();
    return g && IsFocusable(*g) ? g : nullptr;
}

// Stores the object unchecked; focused() filters it on reading.
void EventSystem::SetFocus(GameObject* object) { focus_ = object; }

GameObject* EventSystem::NextInReadingOrder(int step) const {
    const std::vector<GameObject*> order = FocusableObjects();
    if (order.empty()) return nullptr;
    GameObject* current = focused();
    const auto at = std::find(order.begin(), order.end(), current);
    // Without a usable focus, going forward enters at the first button and going back at the last.
    if (at == order.end()) return step > 0 ? order.front() : order.back();
    const long n = static_cast<long>(order.size());
    // Adding n keeps the remainder from going negative: with 3 buttons, stepping -1 from index 0
    // gives (0 - 1 + 3) % 3 = 2. This needs step to be no lower than -n.
    const long i = ((at - order.begin()) + step + n) % n;
    return order[static_cast<std::size_t>(i)];
}

GameObject* EventSystem::NextInDirection(Vec2 direction) const {
    const std::vector<GameObject*> order = FocusableObjects();
    GameObject* current = focused();
    // With nothing focused, an arrow key enters at the first button whatever its direction.
    if (!current) return order.empty() ? nullptr : order.front();
    const Vec2 from = ScreenCenterOf(current->rect());
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (GameObject* g : order) {
        if (g == current) continue;
        const Vec2 d = ScreenCenterOf(g->rect()) - from;
        // For a unit direction these are the distances along the key's direction and off to its
        // side.
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Within 60 degrees either side of the key's direction; straight ahead beats off to a side.
        if (along <= 0 || across > along * 1.74f) continue;
        // Sideways distance counts double. For the right key, a button at (150, 0) scores 150 and
        // beats a nearer one at (100, 50), which scores 200.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = g;
        }
    }
    return best;
}

// Moves or submits the focus first; a key that did neither is passed on to onKey.
void EventSystem::HandleKey(KeyEventData& e) {
    GameObject* next = nullptr;
    switch (e.key) {
        case Key::Tab: next = NextInReadingOrder(e.shift ? -1 : 1); break;
        case Key::Left: next = NextInDirection({-1, 0}); break;
        case Key::Right: next = NextInDirection({1, 0}); break;
        // Up is negative because the centres compared are in screen space, where y grows downward.
        case Key::Up: next = NextInDirection({0, -1}); break;
        case Key::Down: next = NextInDirection({0, 1}); break;
        case Key::Enter:
        case Key::Space:
            // With no focused button, Enter and Space stay unused and fall through to onKey.
            if (GameObject* target = focused()) {
                Execute<ISubmitHandler>(target, [](ISubmitHandler& h) { h.OnSubmit(); });
                e.used = true;
            }
            break;
        default: break;
    }
    // An arrow key with no button in its direction keeps the focus and stays unused.
    if (next) {
        focus_ = next;
        e.used = true;
    }
    // Tab always belongs to the focus, even with nothing to move to.
    if (e.key == Key::Tab) e.used = true;
    if (!e.used) onKey.Invoke(e);
}

}  // namespace engine
