#include "features/LevelItem.h"

#include <string>

#include "game/GameManager.h"

void LevelItem::SetUp(const LevelData& level) {
    if (locked) locked->SetActive(false);
    isComplete = level.IsLevelCompleted();
    if (levelText) levelText->text = std::to_string(level.ID);
    if (levelTextShadow) levelTextShadow->text = std::to_string(level.ID);
    GameManager* game = gameManager.get();
    const int next = game ? game->GetDataInGame().lastLevel : 1;
    isLocked = level.ID != next && !isComplete;
    if (locked) locked->SetActive(isLocked);
    if (completedObj) completedObj->SetActive(isComplete);
    levelData = &level;
    gameObject().name = "Level" + std::to_string(level.ID);
}

void LevelItem::OnEventClicked() {
    if (isLocked || !levelData) return;
    if (GameManager* game = gameManager.get()) game->PlayGameSelectedLevel(levelData->ID);
}
