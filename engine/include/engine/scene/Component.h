#pragma once
#include <cstdint>
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TransformType.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Behaviour attached to a GameObject. Lifecycle: Awake once when first active, OnEnable/OnDisable with
// the active state, Start once before the first Update, Update, FixedUpdate, LateUpdate, OnDestroy.
// Inactive objects and disabled components get no calls.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // The object's transform (GameObject::rect()).
    template <class Tag = void>
    typename TransformType<Tag>::type& rectTransform() const {
        return static_cast<typename TransformType<Tag>::type&>(*transform());
    }
    Transform* transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts the routine at once, running it to its first wait. Refused (logged) on an inactive host.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Type name for logs.
    virtual const char* TypeName() const { return "Component"; }

    // Which of the kinds a layer marks this component as (a bit each): lets hot paths skip objects
    // without asking every component its type.
    std::uint32_t kinds() const { return kinds_; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool pendingDestroy() const { return pendingDestroy_; }

protected:
    Component() = default;
    void MarkKind(std::uint32_t kind) { kinds_ |= kind; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool pendingDestroy_ = false;
    std::uint32_t kinds_ = 0;
};

// Declares the type name used in logs; put inside a component class.
#define ENGINE_COMPONENT(Name) \
    const char* TypeName() const override { return #Name; }

}  // namespace engine
