/*
 * Hands out clue lines from a pool, reusing an inactive line before making a new one; a reset
 * deactivates the lines and keeps them for reuse.
 */
#include "ui/PrefabContainer.h"

#include "hints/LevelHint.h"

LevelHint* PrefabContainer::RegisterLevelHint() {
    if (LevelHint* idle = TakeIdle(levelHints)) return idle;
    engine::GameObject& parent = levelHintContainer ? *levelHintContainer : gameObject();
    LevelHint* line = Create<LevelHint>(levelHintPrefab, parent, "[PrefabContainer]", "clue line");
    if (line) levelHints.emplace_back(line);
    return line;
}

void PrefabContainer::ResetLevelHint() {
    for (auto& line : levelHints)
        if (line) line->gameObject().SetActive(false);
}
