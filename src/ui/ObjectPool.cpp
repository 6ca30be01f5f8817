/*
 * Hands out clones of one template and takes them back for reuse. An object is free or in use
 * purely by its isInPool flag; poolObjects keeps listing it either way. GetObject takes the first
 * free entry or makes one, then wakes it, and ReturnObjectToPool puts it to sleep under the
 * holder. Each clone points back at its pool, which is how a return finds the right one.
 */
#include "ui/ObjectPool.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace ScrollRectFrameWork {

ObjectPool::ObjectPool(engine::Template prefab, int initialSize, engine::GameObject* holder, PoolBehaviour behaviour)
    : objectPrefab(std::move(prefab)), parent(holder), poolBehaviour(behaviour) {
    for (int i = 0; i < initialSize; ++i) CreateObject();
}

ObjectPool::~ObjectPool() {
    // Objects may outlive the pool, so their back pointers are cleared; returning one later is
    // then only logged.
    for (auto& p : poolObjects)
        if (PoolObject* po = p.get(); po && po->pool == this) po->pool = nullptr;
}

PoolObject* ObjectPool::CreateObject() {
    engine::GameObject* holder = parent.get();
    if (!holder) {
        engine::Log::Error("[ObjectPool] The pool has no holder object to make its objects under.");
        return nullptr;
    }
    engine::GameObject* made = holder->scene().Instantiate(objectPrefab, *holder);
    if (!made) return nullptr;
    auto* po = made->AddComponent<PoolObject>();
    // Set before the return below, which compares this pointer with the pool and would otherwise
    // refuse the object.
    po->pool = this;
    if (poolBehaviour == PoolBehaviour::FadeGroup) {
        engine::CanvasGroup* group = made->GetComponent<engine::CanvasGroup>();
        if (!group) group = made->AddComponent<engine::CanvasGroup>();
        po->canvasGroup = group;
    }
    poolObjects.emplace_back(po);
    // A new object takes the same path as a returned one, so it starts asleep, under the holder
    // and marked free.
    ReturnObjectToPool(po);
    return po;
}

engine::GameObject* ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(nullptr, instantiated);
}

engine::GameObject* ObjectPool::GetObject(bool& instantiated) { return GetObject(nullptr, instantiated); }

engine::GameObject* ObjectPool::GetObject(engine::GameObject* newParent) {
    bool instantiated = false;
    return GetObject(newParent, instantiated);
}

engine::GameObject* ObjectPool::GetObject(engine::GameObject* newParent, bool& instantiated) {
    instantiated = false;
    PoolObject* found = nullptr;
    // With three objects and only the second free, the second is handed out and `instantiated`
    // stays false.
    for (auto& p : poolObjects)
        if (PoolObject* po = p.get(); po && po->isInPool) {
            found = po;
            break;
        }
    if (!found) {
        found = CreateObject();
        if (!found) return nullptr;
        instantiated = true;
    }
    engine::GameObject& obj = found->gameObject();
    // Placed first, woken second: the object's OnEnable sees where it is going to live.
    if (newParent) obj.SetParent(newParent, false);
    if (poolBehaviour == PoolBehaviour::Deactivate) {
        obj.SetActive(true);
    } else if (engine::CanvasGroup* group = found->canvasGroup.get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // Cleared last, for reused and new objects alike, since CreateObject leaves its object marked
    // free.
    found->isInPool = false;
    return &obj;
}

void ObjectPool::ReturnObjectToPool(engine::GameObject* object) {
    if (!object) return;
    PoolObject* po = object->GetComponent<PoolObject>();
    if (!po || !po->pool) {
        engine::Log::Warning("[ObjectPool] " + object->name + " belongs to no pool; it is left where it is.");
        return;
    }
    // Goes to the object's own pool, which need not be the one this was called on.
    po->pool->ReturnObjectToPool(po);
}

void ObjectPool::ReturnObjectToPool(PoolObject* po) {
    if (!po) return;
    if (po->pool != this) {
        if (po->pool) po->pool->ReturnObjectToPool(po);
        else engine::Log::Warning("[ObjectPool] " + po->gameObject().name + " belongs to no pool; it is left where it is.");
        return;
    }
    engine::GameObject& obj = po->gameObject();
    if (poolBehaviour == PoolBehaviour::Deactivate) {
        obj.SetActive(false);
    } else if (engine::CanvasGroup* group = po->canvasGroup.get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // Without a holder the object stays under its present parent but still becomes free.
    if (engine::GameObject* holder = parent.get(); holder && obj.parent() != holder) obj.SetParent(holder, false);
    po->isInPool = true;
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (auto& p : poolObjects)
        if (PoolObject* po = p.get()) ReturnObjectToPool(po);
}

void ObjectPool::DestroyAllObjects() {
    for (auto& p : poolObjects)
        if (PoolObject* po = p.get()) {
            // Cleared first, so that a late return of this object is logged and does not reach the
            // pool.
            po->pool = nullptr;
            engine::Destroy(po);
        }
    poolObjects.clear();
}

void ObjectPool::DestroyAllSceneObjects() {
    for (auto& p : poolObjects)
        if (PoolObject* po = p.get()) {
            po->pool = nullptr;
            engine::Destroy(&po->gameObject());
        }
    poolObjects.clear();
}

std::size_t ObjectPool::CountInUse() const {
    std::size_t n = 0;
    // Entries whose reference reads null count as neither free nor in use.
    for (const auto& p : poolObjects)
        if (const PoolObject* po = p.get(); po && !po->isInPool) ++n;
    return n;
}

engine::GameObject* ObjectPool::CreatePoolContainer(engine::GameObject* containerParent, const std::string& name) {
    if (!containerParent) return nullptr;
    engine::GameObject* holder = containerParent->CreateChild(name);
    // Being inactive, the holder also keeps whatever is placed under it inactive in the scene.
    holder->SetActive(false);
    return holder;
}

}  // namespace ScrollRectFrameWork
