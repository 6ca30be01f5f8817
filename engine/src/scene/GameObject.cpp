/*
 * Keeps the object tree: each object owns its children and components, while parent and transform
 * are plain back pointers. Changes to the tree mark the scene's structure as changed, which makes
 * the scene rebuild its list of active components. Activation is cached per object and recomputed
 * downwards when SetActive or SetParent alters it, and the resulting wake-ups go through
 * Scene::QueueAwake.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "internal/RoutineScheduler.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}

GameObject::~GameObject() {
    // Children first, then components, so no component outlives the tree it may point into.
    children_.clear();
    components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    if (!transform_)
        if (auto* t = dynamic_cast<Transform*>(raw)) transform_ = t;
    // Bits are only added here, and Scene::DestroyNow does not clear them when it erases a
    // component. A set bit therefore means such a component was attached at some time, not that it
    // is still there.
    kinds_ |= raw->kinds();
    components_.push_back(std::move(c));
    scene_->StructureChanged();
    // On an inactive object nothing is queued; UpdateActiveInHierarchy does it once the object
    // becomes active.
    if (activeInHierarchy_) scene_->QueueAwake(raw);
}

GameObject* GameObject::CreateChild(std::string childName) { return scene_->CreateObject(std::move(childName), this); }

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int from = GetSiblingIndex();
    // The index is the final position, counted with the object already taken out: moving A to 2 in
    // A B C D gives B C D, then B C A D.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == from) return;
    auto self = std::move(sib[static_cast<std::size_t>(from)]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + index, std::move(self));
    scene_->StructureChanged();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // No parent means the scene's root, so an object other than the root always stays owned by
    // some parent.
    if (!newParent) newParent = &scene_->root();
    if (newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    // Without this test the subtree would own itself and be cut off from the root.
    if (newParent == this || newParent->IsChildOf(this)) {
        Log::Error("[GameObject] Cannot parent '" + name + "' under itself or its own child.");
        return;
    }
    if (&newParent->scene() != scene_ || !parent_) {
        Log::Error("[GameObject] Cannot move '" + name + "' to another scene.");
        return;
    }
    Transform::WorldPlacement world;
    // Read before the move, because afterwards the same local values would be measured against the
    // new parent.
    if (worldPositionStays) world = transform_->worldPlacement();
    auto& old = parent_->children_;
    auto it = std::find_if(old.begin(), old.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing a slot that still held the pointer would
    // destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    old.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    scene_->StructureChanged();
    if (worldPositionStays) transform_->SetWorldPlacement(world);
    // Comes last, so callbacks already see the new parent and the restored placement.
    UpdateActiveInHierarchy(newParent->activeInHierarchy_);
}

// Each part takes the first child of that name and never backs up to try a namesake: "A/B" fails
// if the first A has no B, even when a second A does. Inactive children are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // With an empty path the loop never runs, and the result is null rather than this object.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = activeSelf_ && parentActive;
    // Stops where nothing changes: below a child that is itself switched off, everything was
    // inactive before and still is.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (const auto& ch : children_) ch->CollectActivationChanges(now, changed);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // Flip the whole subtree first, then deliver callbacks, so a callback sees a consistent tree.
    std::vector<GameObject*> changed;
    // Callbacks may destroy objects or components further down the list, so both are held by Ref
    // and looked up again before use.
    std::vector<Ref<GameObject>> refs;
    CollectActivationChanges(parentActive, changed);
    if (changed.empty()) return;
    scene_->StructureChanged();
    refs.reserve(changed.size());
    for (auto* g : changed) refs.emplace_back(g);
    // One value speaks for the whole list, since a child is only collected when it changes the
    // same way as its parent.
    const bool nowActive = changed.front()->activeInHierarchy_;
    for (auto& r : refs) {
        GameObject* g = r.get();
        // An earlier callback may have switched this object back; that nested call has already
        // dealt with it.
        if (!g || g->activeInHierarchy_ != nowActive) continue;
        std::vector<Ref<Component>> comps;
        for (const auto& c : g->components_) comps.emplace_back(c.get());
        for (auto& cr : comps) {
            Component* c = cr.get();
            if (!c || g->activeInHierarchy_ != nowActive) continue;
            if (nowActive) {
                scene_->QueueAwake(c);
            } else if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    if (!nowActive) scene_->routines().StopInactiveHosts();
}

}  // namespace engine
