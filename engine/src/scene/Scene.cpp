/*
 * Owns the object tree and drives the life of its components. QueueAwake delivers Awake and
 * OnEnable at once or, inside a Batch, when the outermost batch closes. Frame then runs a fixed
 * order: input hooks, fixed steps, Start, Update, routines, LateUpdate, layout and render hooks,
 * end-of-frame routines and finally the destroys. Destroy only marks and queues, so pointers stay
 * valid for the rest of the frame. A structure counter tells the component walk when its cached
 * list is out of date.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "internal/RoutineScheduler.h"

namespace engine {

namespace {
Scene* g_active = nullptr;
Scene::TransformFactory g_transformFactory = nullptr;
}

Scene::Scene() : routines_(std::make_unique<RoutineScheduler>()) {
    root_.reset(new GameObject(*this, "__root"));
    // Set directly, since the root has no parent to inherit it from and every new object copies
    // its parent's value.
    root_->activeInHierarchy_ = true;
    GiveTransform(*root_);
    g_active = this;
}

Scene::~Scene() {
    // From here on DeliverAwakeAndEnable does nothing, so the callbacks below cannot wake more
    // components.
    tearingDown_ = true;
    routines_->StopEverything();
    // Unloading: every live component gets OnDisable, then OnDestroy, before memory goes.
    std::vector<Component*> all;
    std::vector<GameObject*> stack{root_.get()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (const auto& c : g->components_) all.push_back(c.get());
        // Pushing children in reverse makes the stack yield them in sibling order, parents first.
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (Component* c : all)
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    for (Component* c : all)
        if (c->awoken_) c->OnDestroy();
    // Stopped a second time because OnDisable or OnDestroy may have started new routines, whose
    // hosts are about to be freed.
    routines_->StopEverything();
    root_.reset();
    if (g_active == this) g_active = nullptr;
}

void Scene::SetTransformFactory(TransformFactory factory) { g_transformFactory = factory; }

void Scene::GiveTransform(GameObject& object) {
    if (g_transformFactory) {
        g_transformFactory(object);
        return;
    }
    static bool told = false;
    if (!told) Log::Error("[Scene] Objects are being made with no transform: no layer installed a transform factory.");
    told = true;
}

Scene* Scene::Active() { return g_active; }
void Scene::MakeActive() { g_active = this; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    if (!parent) parent = root_.get();
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    // Parent and active state are in place before GiveTransform, as attaching a component to an
    // active object queues its Awake.
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(obj));
    StructureChanged();
    GiveTransform(*raw);
    return raw;
}

Scene::Batch::Batch(Scene& s) : scene_(s) { ++scene_.batchDepth_; }
Scene::Batch::~Batch() {
    // Batches nest by count, and only the closing of the outermost one delivers what was queued.
    if (--scene_.batchDepth_ == 0) scene_.FlushBatch();
}

GameObject* Scene::Instantiate(const Template& factory, GameObject& parent) {
    if (!factory) {
        Log::Error("[Scene] Instantiate called with an empty template.");
        return nullptr;
    }
    GameObject* made = nullptr;
    {
        // The inner scope closes the batch before the hooks run. Unless an outer batch is open,
        // hooks therefore see an object whose components have had Awake and OnEnable, and the
        // factory can finish building before either is called.
        Batch batch(*this);
        made = factory(parent);
    }
    if (made)
        for (std::size_t i = 0; i < instantiateHooks_.size(); ++i) {
            auto hook = instantiateHooks_[i];  // a hook may add hooks
            hook(*made);
        }
    return made;
}

void Scene::AddInstantiateHook(std::function<void(GameObject&)> hook) { instantiateHooks_.push_back(std::move(hook)); }

void Scene::QueueAwake(Component* c) {
    if (batchDepth_ > 0) pendingAwake_.emplace_back(c);
    else DeliverAwakeAndEnable(c);
}

void Scene::DeliverAwakeAndEnable(Component* c) {
    // A component skipped for being inactive is not lost: activating its object queues it again.
    if (tearingDown_ || c->pendingDestroy_ || !c->gameObject_->activeInHierarchy()) return;
    Ref<Component> self(c);
    StructureChanged();
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or switched its object off, in which case
        // OnEnable must not follow.
        if (!self || !c->gameObject_->activeInHierarchy()) return;
    }
    // Awake runs even on a disabled component; OnEnable waits until SetEnabled queues it again.
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Scene::FlushBatch() {
    // Deliveries may open new batches or queue more; take the list in rounds.
    while (!pendingAwake_.empty()) {
        auto pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& r : pending)
            if (Component* c = r.get()) DeliverAwakeAndEnable(c);
    }
}

void Scene::Destroy(GameObject* object) {
    // The pending flag makes a repeated Destroy harmless, and the root goes only with the scene.
    if (!object || object == root_.get() || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingDestroy_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    // Other code reads an object's transform without testing it, so it may not be removed while
    // the object lives.
    if (component->gameObject_ && component->gameObject_->transform() == component) {
        Log::Error(std::string("[Scene] A ") + component->TypeName() + " cannot be destroyed on its own; destroy its object instead.");
        return;
    }
    component->pendingDestroy_ = true;
    pendingDestroy_.emplace_back(component);
}

void Scene::DestroyNow(Component* c) {
    StructureChanged();
    GameObject* owner = c->gameObject_;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    routines_->StopAll(c);
    auto& comps = owner->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void Scene::DestroyNow(GameObject* object) {
    StructureChanged();
    std::vector<GameObject*> subtree{object};
    // Indexed because the list grows as it is read: each object appends its children, giving the
    // whole subtree level by level.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (const auto& ch : subtree[i]->children_) subtree.push_back(ch.get());
    std::vector<Ref<Component>> comps;
    for (auto* g : subtree)
        for (const auto& c : g->components_) comps.emplace_back(c.get());
    // The whole subtree gets OnDisable before any OnDestroy, so no component is torn down while
    // another is still enabled. Refs cover callbacks that delete components on the way.
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->awoken_) {
            // Children were never marked by Destroy, so they are marked here; StartRoutine then
            // refuses new routines from OnDestroy.
            c->pendingDestroy_ = true;
            c->OnDestroy();
        }
    if (GameObject* parent = object->parent_) {
        auto& sib = parent->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == object; });
        if (it != sib.end()) {
            // Taken out of the sibling list before it is freed, so destructors never run with a
            // half-dead entry in the list.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            sib.erase(it);
            doomed.reset();
        }
    }
    routines_->StopInactiveHosts();
}

void Scene::RunDestroys() {
    // Objects destroyed by OnDisable or OnDestroy join the end of this list and are handled in the
    // same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i].get();
        if (!o) continue;  // already gone with its parent
        if (auto* g = dynamic_cast<GameObject*>(o)) DestroyNow(g);
        else if (auto* c = dynamic_cast<Component*>(o)) DestroyNow(c);
    }
    pendingDestroy_.clear();
}

void Scene::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

template <class Fn>
void Scene::ForEachActiveComponent(Fn&& fn) {
    // Most frames change nothing structural: the walk of the whole tree is made only when something did.
    if (activeOf_ != structure_) {
        active_.clear();
        std::vector<GameObject*> stack{root_.get()};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Skips the whole subtree, as nothing below an inactive object can be active.
            if (!g->activeInHierarchy_) continue;
            for (const auto& c : g->components_)
                if (c->enabled_ && c->awoken_) active_.push_back(c.get());
            for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
        }
        activeOf_ = structure_;
    }
    // Raw pointers are safe while the structure holds: destruction changes it, and happens only in
    // RunDestroys or DestroyNow.
    auto list = std::move(active_);
    // Checked again at each call, because an earlier component in this pass may have disabled this
    // one or switched off its object.
    for (Component* c : list)
        if (c->enabled_ && c->gameObject_->activeInHierarchy()) fn(c);
    // Hands the list back for reuse, unless a nested walk has built a newer one meanwhile.
    if (active_.empty()) active_ = std::move(list);
}

void Scene::Frame(float unscaledDelta) {
    MakeActive();
    Time::BeginFrame(unscaledDelta);
    for (auto& h : hooks_[static_cast<int>(FramePhase::Input)]) h();

    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance keeps rounding error from putting off a step that is due.
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::SetInFixedStep(true);
        ForEachActiveComponent([](Component* c) {
            // Fixed steps come before the Start pass, so a new component gets its first
            // FixedUpdate in a later frame.
            if (c->started_) c->FixedUpdate();
        });
        Time::SetInFixedStep(false);
    }
    // Drop a backlog of whole steps rather than spiral; the part of a step already begun is kept.
    if (steps == maxFixedStepsPerFrame && fixedAccumulator_ >= Time::fixedDeltaTime)
        fixedAccumulator_ = std::fmod(fixedAccumulator_, static_cast<double>(Time::fixedDeltaTime));

    // A component started here is updated in this same frame. One that awakes later, during
    // Update, stays unstarted until the next frame and is skipped by the passes in between.
    ForEachActiveComponent([](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    });
    ForEachActiveComponent([](Component* c) {
        if (c->started_) c->Update();
    });
    routines_->RunTimePhase();
    ForEachActiveComponent([](Component* c) {
        if (c->started_) c->LateUpdate();
    });
    for (auto& h : hooks_[static_cast<int>(FramePhase::Layout)]) h();
    for (auto& h : hooks_[static_cast<int>(FramePhase::Render)]) h();
    routines_->RunEndOfFramePhase();
    // Last, so that hooks and routines of this frame never meet a freed object that was queued for
    // destruction during it.
    RunDestroys();
}

std::size_t Scene::RunningRoutineCount() const { return routines_->Count(); }
std::size_t Scene::RunningRoutineCount(const Component* host) const { return routines_->CountFor(host); }

void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}
void Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(component);
}

}  // namespace engine
