#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_set>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
bool HasGroup(const GameObject& g) {
    if (!g.MayHave(UiKind::LayoutGroup)) return false;
    for (const auto& c : g.components())
        if (c->enabled() && !c->pendingDestroy() && dynamic_cast<const LayoutGroup*>(c.get())) return true;
    return false;
}

bool HasController(const GameObject& g) {
    if (!g.MayHave(UiKind::LayoutGroup | UiKind::ContentSizeFitter)) return false;
    for (const auto& c : g.components())
        if (c->enabled() && !c->pendingDestroy() &&
            (dynamic_cast<const LayoutGroup*>(c.get()) || dynamic_cast<const ContentSizeFitter*>(c.get())))
            return true;
    return false;
}

// The top of the chain of layout groups the object sits in: parents that lay out their children
// must be rebuilt with it.
GameObject* LayoutRoot(GameObject* g) {
    while (g->parent() && g->parent() != &g->scene().root() && HasGroup(*g->parent())) g = g->parent();
    return g;
}

void CalculateInputs(GameObject& g, int axis, bool isRoot) {
    if (!g.activeInHierarchy() || (!isRoot && !HasController(g))) return;
    for (const auto& ch : g.children()) CalculateInputs(*ch, axis, false);
    for (const auto& c : g.components())
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->enabled()) group->CalculateLayoutInput(axis);
}

void Control(GameObject& g, int axis, bool isRoot, std::unordered_set<const GameObject*>* visited) {
    if (!g.activeInHierarchy() || (!isRoot && !HasController(g))) return;
    if (visited) visited->insert(&g);
    // Self-sizing first, so the group below lays out in the final rectangle.
    for (const auto& c : g.components())
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && f->enabled()) f->SetLayout(axis);
    for (const auto& c : g.components())
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->enabled()) group->SetLayout(axis);
    for (const auto& ch : g.children()) Control(*ch, axis, false, visited);
}

void Rebuild(GameObject& root, std::unordered_set<const GameObject*>* visited = nullptr) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis, true);
        Control(root, axis, true, visited);
    }
}

std::uint64_t SignatureOf(const Component& c) {
    if (c.kinds() & UiKind::LayoutGroup) return static_cast<const LayoutGroup&>(c).Signature();
    if (c.kinds() & UiKind::ContentSizeFitter) return static_cast<const ContentSizeFitter&>(c).Signature();
    return 0;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) { Rebuild(layoutRoot.gameObject()); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiSystem::Of(rect.scene()).MarkLayoutRoot(&rect.gameObject());
}

void LayoutRebuilder::RunLayoutPhase(Scene& scene) {
    UiSystem& ui = UiSystem::Of(scene);
    auto& controllers = ui.layoutControllers();
    auto& signatures = ui.layoutSignatures();
    auto depth = [](const GameObject* g) {
        int d = 0;
        for (; g->parent(); g = g->parent()) ++d;
        return d;
    };
    // A rebuild can resize a group it did not reach (one below a plain object that a stretched anchor
    // resizes); such a group shows up changed on the next pass of the same frame.
    constexpr int kMaxPasses = 4;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Controllers that went away or were switched off leave the list; OnEnable brings them back.
        for (std::size_t i = 0; i < controllers.size();) {
            Component* c = controllers[i].get();
            if (!c || !c->isActiveAndEnabled()) {
                controllers.erase(controllers.begin() + static_cast<long>(i));
                signatures.erase(signatures.begin() + static_cast<long>(i));
                continue;
            }
            if (SignatureOf(*c) != signatures[i]) ui.MarkLayoutRoot(&c->gameObject());
            ++i;
        }
        auto& dirty = ui.dirtyLayoutRoots();
        if (dirty.empty()) return;
        std::vector<GameObject*> roots;
        for (auto& r : dirty) {
            GameObject* g = r.get();
            if (!g || !g->activeInHierarchy()) continue;
            g = LayoutRoot(g);
            if (std::find(roots.begin(), roots.end(), g) == roots.end()) roots.push_back(g);
        }
        dirty.clear();
        // Outer layouts first: an inner one then works in its final rectangle.
        std::stable_sort(roots.begin(), roots.end(), [&](GameObject* a, GameObject* b) { return depth(a) < depth(b); });
        std::unordered_set<const GameObject*> visited;
        for (GameObject* g : roots) Rebuild(*g, &visited);
        // Only what was laid out is up to date; anything else the rebuild changed stays marked by its signature.
        for (std::size_t i = 0; i < controllers.size(); ++i)
            if (Component* c = controllers[i].get(); c && visited.count(&c->gameObject())) signatures[i] = SignatureOf(*c);
    }
}

}  // namespace engine
