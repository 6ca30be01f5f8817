#pragma once
#include "engine/core/Object.h"
#include "ui/MonoHandler.h"

namespace engine {
class GameObject;
}  // namespace engine

// The visible mark of the keyboard focus: a dark-edged yellow frame around the focused button,
// readable on any picture and in either theme. Hidden while nothing has the focus (a tap drops it).
class FocusRing : public MonoHandler {
public:
    ENGINE_COMPONENT(FocusRing)

    engine::Ref<engine::GameObject> frame;  // the drawn ring; its parts are stretched over it
    float padding = 12;                     // canvas pixels between the button and the ring

    engine::GameObject* target() const { return target_.get(); }
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> target_;
};
