#pragma once
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/MonoHandler.h"

// Flies its object along a quadratic curve that bulges sideways towards a target; used for trails and
// for found tiles flying into their hint slot. It never hides itself: the finish action decides.
// With reduced motion it does not fly: it stands at the target and fades out, then finishes.
class CurveMove : public MonoHandler {
public:
    ENGINE_COMPONENT(CurveMove)

    float speed = 1.0f;  // path parameter per second
    float elapsedTime = 0.0f;
    bool isUpdate = false;
    engine::Vec3 p0, p1, p2;
    engine::Ref<engine::GameObject> target;
    std::function<void()> triggerFinish;
    // With reduced motion there is no flight: the mover shows at the target and fades out there.
    bool calm = false;

    // The curve starts where the mover is now, even though the mover is then placed at `position`.
    void Move(engine::GameObject* target, engine::Vec3 position, std::function<void()> action);
    void Move(engine::Component* target, engine::Vec3 position, std::function<void()> action);
    engine::GameObject* GetTarget() const { return target.get(); }

    void Update() override;
    void SetAlpha(float alpha);

    // Point t of the quadratic Bézier p0 → p1 → p2.
    static engine::Vec3 Bezier(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
};
