#include "ui/PrefabContainer.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "hints/LevelHint.h"

LevelHint* PrefabContainer::RegisterLevelHint() {
    for (auto& line : levelHints) {
        if (line && !line->gameObject().activeSelf()) {
            line->gameObject().SetActive(true);
            return line.get();
        }
    }
    if (!levelHintPrefab) {
        engine::Log::Error("[PrefabContainer] No clue line template.");
        return nullptr;
    }
    engine::GameObject& parent = levelHintContainer ? *levelHintContainer : gameObject();
    engine::GameObject* made = scene().Instantiate(levelHintPrefab, parent);
    LevelHint* line = made ? made->GetComponent<LevelHint>() : nullptr;
    if (!line) {
        engine::Log::Error("[PrefabContainer] The clue line template has no LevelHint.");
        return nullptr;
    }
    levelHints.emplace_back(line);
    made->rect().localScale = engine::Vec3::One();
    made->SetActive(true);
    return line;
}

void PrefabContainer::ResetLevelHint() {
    for (auto& line : levelHints)
        if (line) line->gameObject().SetActive(false);
}
