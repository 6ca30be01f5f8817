#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace engine {

class RoutineScheduler;

// Frame order (one place, fixed):
//   Input → FixedUpdate steps → Update → routines waiting on time / next frame / a condition
//   → LateUpdate → Layout → Render → routines waiting for the end of the frame → deferred destroys.
enum class FramePhase { Input, Layout, Render };

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that singleton lookups and free Destroy() use; the newest scene unless changed.
    static Scene* Active();
    void MakeActive();

    // Gives a new object its transform, before anything else is added to it. Process-wide: the layer that
    // defines the transform installs it when it is loaded.
    using TransformFactory = void (*)(GameObject&);
    static void SetTransformFactory(TransformFactory factory);

    // The hidden root; top-level objects are its children.
    GameObject& root() const { return *root_; }
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    // Destroys at the end of the frame. Safe to call more than once.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // While a batch is open, Awake/OnEnable of new components wait until the batch closes, so that an
    // authored tree or a template is fully wired before its components run.
    class Batch {
    public:
        explicit Batch(Scene& s);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene& scene_;
    };
    GameObject* Instantiate(const Template& factory, GameObject& parent);
    // Runs on every object a template has made, once it is wired and awake (a look applied to
    // whatever is made later, pooled rows and tiles included).
    void AddInstantiateHook(std::function<void(GameObject&)> hook);

    template <class T>
    T* FindObjectOfType(bool includeInactive = true) const {
        return root_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = true) const {
        std::vector<T*> out;
        root_->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    GameObject* Find(std::string_view path) const { return root_->Find(path); }

    // One frame of the loop at the given real (unscaled) frame time.
    void Frame(float unscaledDelta);
    void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    int maxFixedStepsPerFrame = 8;

    RoutineScheduler& routines() const { return *routines_; }
    std::size_t RunningRoutineCount() const;
    std::size_t RunningRoutineCount(const Component* host) const;
    bool inBatch() const { return batchDepth_ > 0; }

private:
    friend class GameObject;
    friend class Component;
    void GiveTransform(GameObject& object);
    void QueueAwake(Component* c);
    void DeliverAwakeAndEnable(Component* c);
    void FlushBatch();
    void RunDestroys();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    template <class Fn>
    void ForEachActiveComponent(Fn&& fn);
    // Something that decides which components a frame calls changed (objects made, moved, switched
    // on or off, components added, enabled, awoken or destroyed): the next phase collects them anew.
    void StructureChanged() { ++structure_; }

    std::unique_ptr<GameObject> root_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::function<void()>> hooks_[3];
    std::vector<std::function<void(GameObject&)>> instantiateHooks_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Component*> active_;  // the components a phase calls, as of structure_ == activeOf_
    std::uint64_t structure_ = 1, activeOf_ = 0;
    int batchDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool tearingDown_ = false;
};

void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
