/*
 * Builds the pack list the first time the screen is shown with a game controller, and refreshes
 * that same list on later showings.
 */
#include "features/LevelsScreenObj.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "features/PackItem.h"
#include "game/GameManager.h"
#include "ui/Timer.h"
#include "text/Texts.h"

LevelsScreenObj::LevelsScreenObj() = default;
LevelsScreenObj::~LevelsScreenObj() = default;

void LevelsScreenObj::Show(bool back, bool immediate) {
    GameManager* game = gameManager.get();
    if (expandableListHandler) {
        expandableListHandler->Refresh();
    } else if (game) {
        expandableListHandler = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<PackData>>(
            game->packsData, packItemPrefab, packListContainer.get(), packScrollRect.get(), expandAnimDuration);
        // Set before Setup so that rows made there already get the controller. The link is
        // captured by value, and a row that is not a PackItem is left alone.
        expandableListHandler->OnItemCreated = [link = gameManager](ScrollRectFrameWork::ExpandableListItemBase* item) {
            if (auto* row = dynamic_cast<PackItem*>(item)) row->gameManager = link;
        };
        expandableListHandler->Setup();
        // Once more when the screen's layout has settled.
        Timer::Schedule(this, 0.02f, [self = engine::Ref<LevelsScreenObj>(this)] {
            // The timer holds a Ref, so the screen and its list are checked again when it fires.
            if (self && self->expandableListHandler) self->expandableListHandler->Reset();
        });
    } else {
        // No list is made here, so a later showing with a controller can still build it.
        engine::Log::Error("[LevelsScreenObj] No game controller: there are no packs to list.");
    }
    if (game) game->ShowHeaderInfor({Texts::Get("header.levels")});
    Transition(showTransition, back, immediate, true);
}
