#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The component that places an object in its parent. The layer that defines the real one gives every
// new object its own (Scene::SetTransformFactory); the first one an object gets is its transform, made
// with the object and destroyed only with it. The scene moves objects through this alone.
class Transform : public Component {
public:
    ENGINE_COMPONENT(Transform)

    // Where the object stands in the world: its pivot and its scale against the world.
    struct WorldPlacement {
        Vec3 position;
        Vec3 scale;
    };
    virtual WorldPlacement worldPlacement() const = 0;
    // Puts the object back at a world placement under its current parent.
    virtual void SetWorldPlacement(const WorldPlacement& world) = 0;
};

}  // namespace engine
