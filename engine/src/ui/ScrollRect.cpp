/*
 * Scrolls a content rectangle inside a view by dragging, by wheel and by leftover velocity. Input
 * handlers move the content's anchoredPosition through SetContentAnchoredPosition, which holds
 * disabled axes still. CalculateOffset measures how far the content has left its limits, and the
 * movement type decides whether that is ignored, corrected at once or sprung back. LateUpdate then
 * runs the layout, applies spring or inertia, samples the drag speed and reports changes against
 * the values saved by UpdatePrevData.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A critically damped spring toward the target (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite. The caller must pass dt above zero and carry velocity from one
    // frame to the next.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap rational approximation of e^-x, which stays stable for long frames.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((target - current > 0.0f) == (output > target)) {  // never overshoot
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

RectTransform& ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return *v;
    return rectTransform();
}

void ScrollRect::Start() {
    // The viewport clips what scrolls out of it.
    GameObject& v = view().gameObject();
    if (!v.GetComponent<RectMask2D>()) v.AddComponent<RectMask2D>();
    // With content assigned, this sets the baseline, so the first LateUpdate reports only real
    // changes.
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    // A drag cut short here stays ended: OnDrag does nothing until another OnBeginDrag succeeds.
    dragging_ = false;
    velocity = {0, 0};
}

Rect ScrollRect::viewBounds() const { return view().rect(); }

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    if (!c) return {};
    // Brings the content's corners into the view's local space, so both bounds can be compared
    // directly; taking the min and max of all four also covers rotated content.
    const Affine2 toView = view().localToWorld().Inverse() * c->localToWorld();
    const Rect r = c->rect();
    Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 mx{-mn.x, -mn.y};
    for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 q = toView.Apply(p);
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    Rect b{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    // Content smaller than the view behaves as if it were view-sized, hanging from its pivot.
    const Rect v = viewBounds();
    const Vec2 pivot = c->pivot;
    if (v.width > b.width) {
        // Content 60 wide at x 0 in a view of 100 with pivot 0.5 becomes x -20, width 100.
        b.x -= (v.width - b.width) * pivot.x;
        b.width = v.width;
    }
    if (v.height > b.height) {
        b.y -= (v.height - b.height) * pivot.y;
        b.height = v.height;
    }
    return b;
}

// Returns the shift that would bring the content back to its limits after moving by delta. Content
// from -10 to 190 in a view from 0 to 100, moved by 30, starts at 20 and gets -20. The bounds are
// at least view-sized, so a gap can open at only one end of an axis.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect c = contentBounds();
    const Rect v = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float mn = (axis == 0 ? c.x : c.y) + Axis(delta, axis);
        const float mx = mn + (axis == 0 ? c.width : c.height);
        const float vmn = axis == 0 ? v.x : v.y;
        const float vmx = vmn + (axis == 0 ? v.width : v.height);
        if (mn > vmn + 0.001f) SetAxis(offset, axis, vmn - mn);
        else if (mx < vmx - 0.001f) SetAxis(offset, axis, vmx - mx);
    }
    return offset;
}

// Resistance grows with the pull and the result never reaches the view size: 100 past the edge of
// a 100 view shows about 35.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2& local) const {
    EventSystem* es = EventSystem::current();
    if (!es || view().IsDegenerate()) return false;
    // Measured in the view's space, which stays put while the content moves, so the drag does not
    // feed back into itself.
    local = view().InverseTransformPoint(es->ScreenToWorld(e.position));
    return true;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

// Pressing on moving content stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !LocalCursor(e, pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vec2 local;
    if (!dragging_ || !content || !LocalCursor(e, local)) return;
    // Worked out from the drag's start rather than the previous event, so limits and rubber
    // effects do not accumulate and pulling back retraces the same path.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect v = viewBounds();
        // Adding offset put the content at its limit. The offset points back inside, so
        // subtracting its damped value leaves a smaller overhang: an offset of -100 in a 100 view
        // ends about 35 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vec2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    // When only one axis scrolls, the stronger movement of the other wheel axis drives it.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    Vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - content->anchoredPosition);
    velocity = {0, 0};
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Bounds must be those of this frame's layout, or a list that just grew would spring back.
    LayoutRebuilder::RunLayoutPhase(scene());
    // Unscaled time keeps the scrolling alive while game time is paused.
    const float dt = Time::unscaledDeltaTime();
    const Vec2 offset = CalculateOffset({0, 0});
    // A nonzero offset alone is enough to enter, so content left outside its limits returns even
    // without velocity.
    if (!dragging_ && dt > 0 && (offset != Vec2{0, 0} || velocity != Vec2{0, 0})) {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(velocity, axis);
                SetAxis(position, axis, SmoothDamp(Axis(c->anchoredPosition, axis),
                                                   Axis(c->anchoredPosition, axis) + Axis(offset, axis), speed,
                                                   elasticity, dt));
                // Speeds below 1 unit per second become zero, otherwise the decay would never
                // quite end.
                if (std::fabs(speed) < 1) speed = 0;
                SetAxis(velocity, axis, speed);
            } else if (inertia) {
                // The rate is the share of velocity left after one second: at 0.1, 1000 falls to
                // 100 in a second at any frame rate.
                float v = Axis(velocity, axis) * std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(velocity, axis, v);
                SetAxis(position, axis, Axis(position, axis) + v * dt);
            } else {
                SetAxis(velocity, axis, 0);
            }
        }
        // Inertia may have carried the content past its limit, so the new position is corrected
        // before it is stored.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Must run before UpdatePrevData below overwrites prevPosition_, or the measured speed
        // would be zero. Blending smooths jitter: a frame of 0.02 s takes 20% of the new speed.
        const Vec2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
        velocity = Vec2::Lerp(velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    const Rect cb = contentBounds(), vb = viewBounds();
    if (!hasPrev_ || !(cb == prevContentBounds_) || !(vb == prevViewBounds_) || !(c->anchoredPosition == prevPosition_)) {
        const bool first = !hasPrev_;
        UpdatePrevData();
        // The first recording has nothing to compare with, so it raises no event.
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (!content) return;
    prevPosition_ = content->anchoredPosition;
    prevContentBounds_ = contentBounds();
    prevViewBounds_ = viewBounds();
    hasPrev_ = true;
}

Vec2 ScrollRect::normalizedPosition() const {
    const Rect c = contentBounds(), v = viewBounds();
    auto axisValue = [](float cMin, float cSize, float vMin, float vSize) {
        // Content that fits has no scroll range; this branch avoids dividing by zero and answers
        // only 0 or 1.
        if (cSize <= vSize + 0.001f) return vMin > cMin + 0.001f ? 1.0f : 0.0f;
        // 0 means the left or bottom edges meet, 1 the right or top ones: content from -150 to 50
        // in a view from -100 to 0 gives 50 / 100 = 0.5.
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axisValue(c.x, c.width, v.x, v.width), axisValue(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* ct = content.get();
    if (!ct) return;
    const Rect c = contentBounds(), v = viewBounds();
    Vec2 pos = ct->anchoredPosition;
    const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    // The bracket is where the content's left edge should be; subtracting its current place gives
    // the move. An axis with nothing hidden stays put, and p is not clamped.
    if (hiddenX > 0) pos.x += (v.x - p.x * hiddenX) - c.x;
    if (hiddenY > 0) pos.y += (v.y - p.y * hiddenY) - c.y;
    SetContentAnchoredPosition(pos);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({normalizedPosition().x, value}); }

}  // namespace engine
