#pragma once
#include <array>

#include "engine/core/Affine2.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformType.h"

namespace engine {

// Every GameObject has one: the ui layer gives it to each object the scene makes. Anchors and pivot are
// fractions of the parent's rectangle; positions and sizes are canvas pixels. World space is the canvas
// plane in world units (see Canvas).
class RectTransform final : public Transform {
public:
    ENGINE_COMPONENT(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles{0, 0, 0};  // degrees; z is the one that turns a 2D element

    // The element's rectangle in its own space, relative to its pivot.
    Rect rect() const;
    // Position of the pivot in the parent's space.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    // World position of the pivot, and setting it (converts back to the anchored position).
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    // Own space -> world and back.
    Affine2 localToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }
    // Corners of the rectangle in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    bool ContainsWorldPoint(Vec2 world) const;

    // Anchor helpers.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {0, 0}; }
    void SetSize(Vec2 size);  // sets the size whatever the anchors
    // Edges measured from the anchors: the lower-left corner's offset from the lower-left anchor and
    // the upper-right corner's from the upper-right one. Setting one keeps the other edge in place.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    Vec2 size() const { return rect().size(); }

    RectTransform* parentRect() const;

    // The same arithmetic given the parent's rectangle, for walks that carry it down the tree.
    Rect RectIn(const Rect& parentRect) const;
    Affine2 LocalMatrix(const Rect& parentRect) const;
    // Own space -> world is singular (a zero scale): nothing can be hit or inverted.
    bool IsDegenerate() const;

    WorldPlacement worldPlacement() const override;
    void SetWorldPlacement(const WorldPlacement& world) override;

private:
    Rect ParentRect() const;
};

template <>
struct TransformType<void> {
    using type = RectTransform;
};

}  // namespace engine
