/*
 * Works out an object's effective group state by folding over the enabled groups from the object
 * up through its ancestors: alphas multiply, so 0.5 inside 0.5 gives 0.25, and flags are ANDed.
 * With no group found the start values stand: opaque, interactable and blocking raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Visits the enabled groups from the object upward; stops after an object whose group ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        if (!g->MayHave(UiKind::CanvasGroup)) continue;
        bool stop = false;
        for (const auto& c : g->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled() || group->pendingDestroy()) continue;
            fn(*group);
            // Only noted here and acted on after the loop, so other groups on the same object
            // still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
