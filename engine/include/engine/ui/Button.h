#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyEvents.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Clicks on a release inside after a press on it. The target graphic (the object's own graphic
// unless set) takes the press tint while held and the disabled tint while not interactable. Enter or
// Space on the focused button clicks it as a tap would.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public ISubmitHandler {
public:
    ENGINE_COMPONENT(Button)
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromRgba8(200, 200, 200);
    Color disabledColor = Color::FromRgba8(200, 200, 200, 128);

    Event<> onClick;
    // Every press that the button takes (the button sound hangs here).
    Event<PointerEventData&> onPointerDown;

    // Interactable itself and under its canvas groups.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

private:
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace engine
