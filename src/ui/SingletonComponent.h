#pragma once
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "ui/MonoHandler.h"
#include "ui/TypeName.h"

// One instance per manager type. The instance is a weak link: a destroyed manager is looked up anew.
// `Base` is a component interface the manager implements for the layers below it.
template <class T, class Base = MonoHandler>
class SingletonComponent : public Base {
public:
    static T* Instance() {
        if (T* t = Slot().get()) return t;
        engine::Scene* scene = engine::Scene::Active();
        T* found = scene ? scene->FindObjectOfType<T>(true) : nullptr;
        if (!found) {
            engine::Log::Warning("[SingletonComponent] Returning null instance for component of type " + TypeNameOf<T>() + ".");
            return nullptr;
        }
        Slot() = engine::Ref<T>(found);
        return found;
    }
    static bool Exists() { return static_cast<bool>(Slot()); }

    // Registration happens here; derived classes put their own creation step in OnAwake.
    void Awake() final {
        if (RegistersOnCreate()) Publish();
        OnAwake();
    }

protected:
    virtual void OnAwake() {}
    // A manager that should only be found lazily, on first use of Instance, or that publishes itself
    // later with Publish, returns false.
    virtual bool RegistersOnCreate() const { return true; }

    void Publish() {
        if (Slot() && Slot().get() != static_cast<T*>(this)) {
            engine::Log::Warning("[SingletonComponent] Instance already set for type " + TypeNameOf<T>());
        } else {
            Slot() = engine::Ref<T>(static_cast<T*>(this));
        }
    }
    // Withdraws this instance while it is being torn down, so that nothing finds it half gone.
    // Says whether it was the published one.
    bool Withdraw() {
        if (Slot().get() != static_cast<T*>(this)) return false;
        Slot().reset();
        return true;
    }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};
