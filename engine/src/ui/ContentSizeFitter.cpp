/*
 * Resizes its own rect to the minimum or preferred size that LayoutUtility reports, one axis at a
 * time, and hashes the settings and text that this size depends on.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "internal/Hash.h"

namespace engine {

void ContentSizeFitter::OnEnable() { UiSystem::Of(scene()).RegisterLayout(this); }

void ContentSizeFitter::OnDisable() {
    // The parent may have placed this rect by its fitted size, so it is laid out again; a root
    // object has no parent to mark.
    if (GameObject* p = gameObject().parent()) LayoutRebuilder::MarkLayoutForRebuild(p->rect());
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    // Starts from the current size so that the other axis keeps its value when just one is
    // replaced.
    Vec2 s = rt.size();
    (axis == 0 ? s.x : s.y) = size;
    rt.SetSize(s);
}

// The value stays equal while the fit modes, rect and text settings hashed here do. An input left
// out could change without altering it.
std::uint64_t ContentSizeFitter::Signature() const {
    internal::Hasher h;
    const RectTransform& rt = rectTransform();
    h << horizontalFit << verticalFit << rt.sizeDelta << rt.anchorMin << rt.anchorMax;
    // A disabled Text is left out, so editing it doesn't change the signature.
    if (auto* t = gameObject().GetComponent<Text>(); t && t->enabled()) {
        h.Bytes(t->text.data(), t->text.size());
        h << t->fontSize << t->wrap;
    }
    return h.h;
}

}  // namespace engine
