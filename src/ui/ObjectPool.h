#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "ui/PoolObject.h"

namespace ScrollRectFrameWork {

// Clones of one template, handed out and taken back instead of made and destroyed. The pool only
// grows; every clone carries a PoolObject.
class ObjectPool {
public:
    enum class PoolBehaviour {
        Deactivate = 0,  // pooled objects are switched off
        FadeGroup = 1,   // pooled objects stay on, invisible and inert through their canvas group
    };

    engine::Template objectPrefab;
    std::vector<engine::Ref<PoolObject>> poolObjects;  // every object made, in making order
    engine::Ref<engine::GameObject> parent;            // holder of the pooled objects
    PoolBehaviour poolBehaviour = PoolBehaviour::Deactivate;

    ObjectPool(engine::Template objectPrefab, int initialSize, engine::GameObject* parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::Deactivate);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The first pooled object, else a new one (`instantiated` tells which). With a parent it moves
    // there keeping its local placement; without, it stays under the holder. Null only when the
    // template makes nothing.
    engine::GameObject* GetObject();
    engine::GameObject* GetObject(bool& instantiated);
    engine::GameObject* GetObject(engine::GameObject* parent);
    engine::GameObject* GetObject(engine::GameObject* parent, bool& instantiated);
    template <class T>
    T* GetObject(engine::GameObject* newParent, bool& instantiated) {
        engine::GameObject* obj = GetObject(newParent, instantiated);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetObject(engine::GameObject* newParent = nullptr) {
        bool instantiated = false;
        return GetObject<T>(newParent, instantiated);
    }

    // An object that came from no pool is only logged.
    void ReturnObjectToPool(engine::GameObject* object);
    void ReturnObjectToPool(PoolObject* poolObject);
    void ReturnAllObjectsToPool();
    // Forgets every object: their PoolObject components go, the objects stay.
    void DestroyAllObjects();
    // Destroys every object the pool made.
    void DestroyAllSceneObjects();

    std::size_t CountInUse() const;

    // An inactive holder for pooled objects.
    static engine::GameObject* CreatePoolContainer(engine::GameObject* containerParent, const std::string& name);

private:
    PoolObject* CreateObject();
};

}  // namespace ScrollRectFrameWork
