/*
 * Clears the board when the game screen hides and sets the level up again when the screen comes
 * back with nothing new on it. Hide records the controller's set-up count next to the reset flag,
 * and Show compares that count with the current one to tell whether a level was set up in between.
 */
#include "features/GameScreenObj.h"

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "economy/EffectManager.h"
#include "engine/scene/Scene.h"
#include "features/SettingPopup.h"
#include "game/GameManager.h"

void GameScreenObj::Show(bool back, bool immediate) {
    if (SettingPopup::Exists()) SettingPopup::Instance()->Reload();
    if (GameManager* game = gameManager.get()) {
        game->VisibleShowObjOnMenu(true);
        const LevelData* level = game->GetCurrentLevelData();
        if (boardReset_ && level && game->setUpCount == setUpsAtReset_) {
            // Pointer subtraction gives the level's place in the catalogue, so the level must be
            // an element of GetAllLevel(): the fourth entry gives 3.
            const auto index = level - game->GetAllLevel().data();
            game->SetUpGame(static_cast<int>(index), game->IsDailyChallengeMode());
        }
    }
    boardReset_ = false;
    Transition(showTransition, back, immediate, true);
}

void GameScreenObj::Hide(bool back, bool immediate) {
    GameManager* game = gameManager.get();
    if (game) game->VisibleShowObjOnMenu(false);
    if (EffectManager::Exists()) EffectManager::Instance()->HideAllTrail();
    if (WordHexaContainerManager* board = boardManager.get()) {
        if (WordHexaContainer* layer = board->GetCurrentWordHexaLayer()) layer->Reset();
        board->Reset();
    }
    if (game) game->ShowHeaderInfor({""});
    boardReset_ = true;
    setUpsAtReset_ = game ? game->setUpCount : 0;
    Transition(hideTransition, back, immediate, false);
}
