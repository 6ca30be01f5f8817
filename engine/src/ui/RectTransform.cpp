/*
 * Places a rectangle relative to its parent from anchors, pivot, size and position, and converts
 * between local and world space. Nothing is cached here: rect() and localToWorld() walk up the
 * parents on each call, so a changed field takes effect at once, at a cost that grows with depth.
 * The setters solve the same formulas backwards for sizeDelta and anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Installed at load: any program that places, lays out or draws an object links this file, and the
// scene says so loudly if an object is made while nothing has installed a factory.
[[maybe_unused]] const bool kGivesTransforms =
    (Scene::SetTransformFactory([](GameObject& object) { object.AddComponent<RectTransform>(); }), true);
}  // namespace

// The scene root counts as no parent, so a top-level object gets an empty parent rectangle and its
// anchors have no effect.
RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    if (!p || p == &scene().root()) return nullptr;
    return &p->rect();
}

Rect RectTransform::ParentRect() const {
    if (auto* p = parentRect()) return p->rect();
    return {};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& pr) const {
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180; equal anchors leave
    // sizeDelta alone as the size.
    const Vec2 size{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                    pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    // The pivot is the local origin, hence the negative corner.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
    const Rect pr = ParentRect();
    sizeDelta = {size.x - pr.width * (anchorMax.x - anchorMin.x), size.y - pr.height * (anchorMax.y - anchorMin.y)};
}

Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // Only the lower left corner moves. With a pivot of 0.5, a shift of 10 takes 10 off the size
    // and adds 5 to the position, which leaves offsetMax unchanged.
    const Vec2 shift = offset - offsetMin();
    sizeDelta -= shift;
    anchoredPosition += Vec2{shift.x * (1 - pivot.x), shift.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    // The mirror case: adding shift times pivot to the position cancels the growth at the lower
    // left, so offsetMin stays.
    const Vec2 shift = offset - offsetMax();
    sizeDelta += shift;
    anchoredPosition += Vec2{shift.x * pivot.x, shift.y * pivot.y};
}

namespace {
Vec2 AnchorReference(const Rect& pr, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
    const Vec2 aMin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
    const Vec2 aMax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
    // The pivot picks a point between the anchors: anchors at 0 and 200 with a pivot of 0.25 give
    // 50.
    return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}
}  // namespace

Vec3 RectTransform::localPosition() const {
    const Vec2 ref = AnchorReference(ParentRect(), anchorMin, anchorMax, pivot);
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, 0};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    const Vec2 ref = AnchorReference(ParentRect(), anchorMin, anchorMax, pivot);
    anchoredPosition = {p.x - ref.x, p.y - ref.y};
}

Affine2 RectTransform::LocalMatrix(const Rect& pr) const {
    const Vec2 ref = AnchorReference(pr, anchorMin, anchorMax, pivot);
    const Vec2 lp{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y};
    // Without rotation cs is 1 and sn is 0, so the trigonometry can be skipped.
    if (localEulerAngles.z == 0) return {localScale.x, 0, 0, localScale.y, lp.x, lp.y};
    const float rad = localEulerAngles.z * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y, lp.x, lp.y};
}

Affine2 RectTransform::localToWorld() const {
    const Affine2 local = LocalMatrix(ParentRect());
    // The parent goes on the left, so a point passes through the local matrix first.
    if (auto* p = parentRect()) return p->localToWorld() * local;
    return local;
}

bool RectTransform::IsDegenerate() const {
    const Affine2 m = localToWorld();
    // The determinant is the area scale, so a zero scale on any ancestor counts as well.
    return std::fabs(m.a * m.d - m.b * m.c) < 1e-12f;
}

Vec3 RectTransform::position() const {
    const Affine2 m = localToWorld();
    return {m.tx, m.ty, 0};
}

void RectTransform::SetPosition(Vec3 world) {
    Vec2 local = world.xy();
    // Local position is measured in the parent's space; a top-level object takes the world point
    // as it is.
    if (auto* p = parentRect()) local = p->localToWorld().Inverse().Apply(world.xy());
    SetLocalPosition({local.x, local.y, 0});
}

Vec3 RectTransform::lossyScale() const {
    // A plain product of scales that leaves rotation out, so it is only approximate for a rotated
    // object under an unevenly scaled parent.
    Vec3 s = localScale;
    for (auto* p = parentRect(); p; p = p->parentRect()) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine2 m = localToWorld();
    // Lower left, upper left, upper right, lower right, as seen in the rectangle's own axes.
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

Transform::WorldPlacement RectTransform::worldPlacement() const { return {position(), lossyScale()}; }

void RectTransform::SetWorldPlacement(const WorldPlacement& world) {
    const Vec3 ps = gameObject().parent()->rect().lossyScale();
    // The object must have a parent. World scale 2 under a parent scale of 4 gives 0.5; under a
    // zero parent scale the world value is kept.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale = {safeDiv(world.scale.x, ps.x), safeDiv(world.scale.y, ps.y), safeDiv(world.scale.z, ps.z)};
    SetPosition(world.position);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Affine2 m = localToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    // In local space a rotated rectangle can be tested as an upright one.
    return rect().Contains(m.Inverse().Apply(world));
}

}  // namespace engine
