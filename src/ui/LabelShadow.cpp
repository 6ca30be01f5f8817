/*
 * Copies the source label's text onto this object's own, writing only when they differ.
 */
#include "ui/LabelShadow.h"

#include "engine/scene/GameObject.h"

void LabelShadow::LateUpdate() {
    const engine::Text* from = source.get();
    auto* own = gameObject().GetComponent<engine::Text>();
    if (from && own && own->text != from->text) own->text = from->text;
}
