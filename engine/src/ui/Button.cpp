/*
 * Turns pointer and submit events into onPointerDown and onClick, and keeps the target graphic's
 * tint in step with the button's state.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(gameObject()); }

void Button::Awake() {
    // A graphic that is already assigned is kept; the object's own is just the fallback.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

// Repeated each frame because a CanvasGroup higher up can change whether the button is
// interactable without telling it.
void Button::LateUpdate() { ApplyTint(); }

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed, even while the pointer is still held.
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
    onPointerDown.Invoke(e);
}

// Clears the pressed state without checking IsInteractable, so a button disabled while held
// doesn't stay pressed.
void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked again here because the button may have been disabled between press and release.
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
