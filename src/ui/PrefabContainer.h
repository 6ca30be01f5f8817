#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "ui/SingletonComponent.h"
#include "ui/TypeName.h"

class LevelHint;

// The scene's templates of repeated objects, and the pool of clue lines.
class PrefabContainer : public SingletonComponent<PrefabContainer> {
public:
    ENGINE_COMPONENT(PrefabContainer)

    engine::Template wordHintTilePrefab;
    engine::Template goldMoveEffectPrefab;
    engine::Template wordHexaObjPrefab;
    engine::Template wordHexaContainerPrefab;
    engine::Template arrowDirectionObjPrefab;
    engine::Template trailPrefab;
    engine::Template achievementItemPrefab;
    engine::Template levelItemPrefab;
    engine::Template levelHintPrefab;
    engine::Ref<engine::GameObject> levelHintContainer;
    std::vector<engine::Ref<LevelHint>> levelHints;  // never shrinks

    // An active clue line: the first idle one, or a new one. Templates only so that the clue line's
    // type is needed where lines are taken, by the hint panel and the board, and not here.
    template <class Line = LevelHint>
    Line* RegisterLevelHint() {
        if (Line* idle = TakeIdle(levelHints)) return idle;
        engine::GameObject& parent = levelHintContainer ? *levelHintContainer : gameObject();
        Line* line = Create<Line>(levelHintPrefab, parent, "[PrefabContainer]", "clue line");
        if (line) levelHints.emplace_back(line);
        return line;
    }
    template <class Line = LevelHint>
    void ResetLevelHint() {
        for (engine::Ref<Line>& line : levelHints)
            if (line) line->gameObject().SetActive(false);
    }

    // Pooled items are idle exactly while their object is inactive: wakes and returns the first idle
    // one, or null when all are in use.
    template <class T>
    static T* TakeIdle(std::vector<engine::Ref<T>>& pool) {
        for (auto& item : pool) {
            if (item && !item->gameObject().activeSelf()) {
                item->gameObject().SetActive(true);
                return item.get();
            }
        }
        return nullptr;
    }

    // A new active copy of `prefab` under `parent` (local placement, scale 1). Null, with an error
    // tagged `owner`, when the template is missing or lacks T.
    template <class T>
    static T* Create(const engine::Template& prefab, engine::GameObject& parent, std::string_view owner,
                     std::string_view what) {
        if (!prefab) {
            engine::Log::Error(std::string(owner) + " No " + std::string(what) + " template.");
            return nullptr;
        }
        engine::GameObject* made = parent.scene().Instantiate(prefab, parent);
        T* item = made ? made->GetComponent<T>() : nullptr;
        if (!item) {
            engine::Log::Error(std::string(owner) + " The " + std::string(what) + " template has no " +
                               TypeNameOf<T>() + ".");
            return nullptr;
        }
        made->rect().localScale = engine::Vec3::One();
        made->SetActive(true);
        return item;
    }
};
