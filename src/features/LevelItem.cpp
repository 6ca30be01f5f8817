/*
 * Shows one level's number and its locked or completed marks from the player's progress, and turns
 * a tap into either playing the level or a notice saying why it is locked.
 */
#include "text/Texts.h"
#include "features/LevelItem.h"

#include <string>

#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "ui/ScreenNotice.h"

void LevelItem::SetUp(const LevelData& level) {
    if (locked) locked->SetActive(false);
    isComplete = level.IsLevelCompleted();
    if (levelText) levelText->text = std::to_string(level.ID);
    if (levelTextShadow) levelTextShadow->text = std::to_string(level.ID);
    GameManager* game = gameManager.get();
    const int next = game ? game->GetDataInGame().lastLevel : 1;
    // With lastLevel at 7, level 7 is open before it is won, while levels 5 and 8 are open only if
    // completed.
    isLocked = level.ID != next && !isComplete;
    if (locked) locked->SetActive(isLocked);
    if (completedObj) completedObj->SetActive(isComplete);
    // The button keeps a pointer, not a copy, so the level must outlive it.
    levelData = &level;
    gameObject().name = "Level" + std::to_string(level.ID);
}

std::string LevelItem::WinToUnlock(int level) {
    return Texts::Format("level.winToUnlock", {{"n", std::to_string(level)}});
}

std::string LevelItem::LockedNotice() const {
    GameManager* game = gameManager.Peek();
    // With lastLevel at 7, a locked level 9 names level 8 as the one to win, and a locked level 5
    // gets the other text.
    const int next = game ? game->GetDataInGame().lastLevel : 1;
    // A later level opens once the one before it is won; an earlier one skipped never does.
    return levelData && levelData->ID > next ? WinToUnlock(levelData->ID - 1) : Texts::Get("level.neverWon");
}

void LevelItem::OnEventClicked() {
    if (!levelData) return;
    if (isLocked) {
        if (auto* notice = scene().FindObjectOfType<ScreenNotice>()) notice->ShowNotice(LockedNotice());
        return;
    }
    if (GameManager* game = gameManager.get()) game->PlayGameSelectedLevel(levelData->ID);
}
