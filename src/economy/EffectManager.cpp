/*
 * Hands out pooled coins, arrows and trails for short effects. Each Register method goes through
 * one shared template, which makes sure the pool's container exists, reuses an idle item if there
 * is one and otherwise creates and records a new one. The HideAll methods deactivate a whole pool,
 * which also makes its items available again.
 */
#include "economy/EffectManager.h"

#include "economy/ArrowDirectionObj.h"
#include "economy/CurveMove.h"
#include "economy/GoldMoveEffect.h"
#include "engine/ui/RectTransform.h"
#include "ui/PrefabContainer.h"

namespace {

// Takes the reference by address so that a newly made container is stored in the manager's own
// field and found again by the next call.
engine::GameObject& EnsureContainer(engine::Ref<engine::GameObject>& container, engine::GameObject& owner,
                                    const char* name) {
    if (!container) {
        engine::GameObject* c = owner.CreateChild(name);
        c->rect().Stretch();
        c->rect().localScale = engine::Vec3::One();
        container = engine::Ref<engine::GameObject>(c);
    }
    return *container;
}

// Returns null when the prefab yields no item, and the pool then stays as it was, so callers must
// check the result.
template <class T>
T* Register(std::vector<engine::Ref<T>>& pool, engine::Ref<engine::GameObject>& container,
            engine::GameObject& owner, const char* containerName, const char* what, const engine::Template& prefab) {
    engine::GameObject& parent = EnsureContainer(container, owner, containerName);
    if (T* idle = PrefabContainer::TakeIdle(pool)) return idle;
    T* item = PrefabContainer::Create<T>(prefab, parent, "[EffectManager]", what);
    if (item) pool.emplace_back(item);
    return item;
}

template <class T>
void HideAll(std::vector<engine::Ref<T>>& pool) {
    for (auto& item : pool)
        if (item) item->gameObject().SetActive(false);
}

// Both results are references to lasting objects, the container's field or the static empty
// template, so nothing dangles when this returns.
const engine::Template& PrefabOrEmpty(engine::Template PrefabContainer::*field) {
    static const engine::Template none;
    PrefabContainer* prefabs = PrefabContainer::Instance();
    return prefabs ? prefabs->*field : none;
}

}  // namespace

GoldMoveEffect* EffectManager::RegisterGoldMove() {
    return Register(goldMoveEffects, goldMoveEffectContainer, gameObject(), "Gold_Move_Effect_Container", "coin",
                    PrefabOrEmpty(&PrefabContainer::goldMoveEffectPrefab));
}

ArrowDirectionObj* EffectManager::RegisterArrowDirection() {
    return Register(arrowDirectionObjs, arrowDirectionContainer, gameObject(), "Arrow_Direction_Container", "arrow",
                    PrefabOrEmpty(&PrefabContainer::arrowDirectionObjPrefab));
}

CurveMove* EffectManager::RegisterTrail() {
    return Register(trails, trailContainer, gameObject(), "Trail_Effect_Container", "trail",
                    PrefabOrEmpty(&PrefabContainer::trailPrefab));
}

void EffectManager::HideAllArrowDirection() { HideAll(arrowDirectionObjs); }

void EffectManager::HideAllTrail() { HideAll(trails); }
