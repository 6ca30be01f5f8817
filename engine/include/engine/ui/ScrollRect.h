#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// Drags its content inside a viewport (its own rectangle unless set), with inertia after release
// and elastic or clamped edges. Content and viewport positions are canvas pixels; the content's
// anchored position is the scroll offset (y grows as the list scrolls down when the content hangs
// from the top). Disabling the component stops dragging; the content stays where it is.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ENGINE_COMPONENT(ScrollRect)
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;      // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60;     // canvas pixels per wheel step

    // Normalised position (0..1 per axis; vertical 1 is the top) whenever the content moves.
    Event<Vec2> onValueChanged;

    Vec2 velocity{0, 0};  // canvas pixels per second
    void StopMovement() { velocity = {0, 0}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    // Content bounds and viewport rectangle, both in the viewport's own space.
    Rect contentBounds() const;
    Rect viewBounds() const;
    // How far the content would have to move, after moving by delta, to be back inside the edges.
    Vec2 CalculateOffset(Vec2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);

    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform& view() const;
    bool LocalCursor(const PointerEventData& e, Vec2& local) const;
    void SetContentAnchoredPosition(Vec2 p);
    void UpdatePrevData();

    bool dragging_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 prevPosition_;
    Rect prevContentBounds_;
    Rect prevViewBounds_;
    bool hasPrev_ = false;
};

}  // namespace engine
