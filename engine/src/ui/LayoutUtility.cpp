/*
 * Answers what minimum, preferred and flexible size a rectangle asks for along an axis, by looking
 * at its enabled components. Groups, texts and images compete and the largest value wins, starting
 * from 0. A LayoutElement is applied after them and overrides the result. Nothing is cached here,
 * so each call scans the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
enum class Which { Min, Preferred, Flexible };

float Get(const RectTransform& rect, int axis, Which which) {
    float value = 0;
    const LayoutElement* element = nullptr;
    for (const auto& c : rect.gameObject().components()) {
        if (!c->enabled() || c->pendingDestroy()) continue;
        if (auto* e = dynamic_cast<const LayoutElement*>(c.get())) {
            element = e;
        } else if (auto* g = dynamic_cast<const LayoutGroup*>(c.get())) {
            const float v = which == Which::Min         ? g->totalMinSize(axis)
                            : which == Which::Preferred ? g->totalPreferredSize(axis)
                                                        : g->totalFlexibleSize(axis);
            // Group totals are whatever its last input calculation stored, so that must have run
            // for this axis first.
            value = std::max(value, v);
        } else if (auto* t = dynamic_cast<const Text*>(c.get()); t && which == Which::Preferred) {
            value = std::max(value, axis == 0 ? t->preferredWidth() : t->preferredHeight());
        } else if (auto* i = dynamic_cast<const Image*>(c.get()); i && which == Which::Preferred) {
            value = std::max(value, axis == 0 ? i->preferredSize().x : i->preferredSize().y);
        }
    }
    if (element) {
        const float v = which == Which::Min         ? (axis == 0 ? element->minWidth : element->minHeight)
                        : which == Which::Preferred ? (axis == 0 ? element->preferredWidth : element->preferredHeight)
                                                    : (axis == 0 ? element->flexibleWidth : element->flexibleHeight);
        // A negative field means not set: with a text preferring 80, preferredWidth -1 leaves 80,
        // while 50 replaces it even though it is smaller.
        if (v >= 0) value = v;
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Get(rect, axis, Which::Min); }
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // Preferred never falls below minimum: a minimum of 60 with a preferred size of 50 gives 60.
    return std::max(GetMinSize(rect, axis), Get(rect, axis, Which::Preferred));
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) { return Get(rect, axis, Which::Flexible); }

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    auto* e = rect.gameObject().GetComponent<LayoutElement>();
    // A disabled element does not take its object out of the layout.
    return e && e->enabled() && e->ignoreLayout;
}

}  // namespace engine
