/*
 * Builds the expandable pack list the first time a controller is found on showing, then keeps that
 * one list and refreshes it on later showings.
 */
#include "features/LevelsScreenObj.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "ui/Timer.h"

LevelsScreenObj::LevelsScreenObj() = default;
LevelsScreenObj::~LevelsScreenObj() = default;

void LevelsScreenObj::Show(bool back, bool immediate) {
    GameManager* game = scene().FindObjectOfType<GameManager>();
    if (expandableListHandler) {
        expandableListHandler->Refresh();
    } else if (game) {
        expandableListHandler = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<PackData>>(
            game->packsData, packItemPrefab, packListContainer.get(), packScrollRect.get(), expandAnimDuration);
        expandableListHandler->Setup();
        // Once more when the screen's layout has settled.
        Timer::Schedule(this, 0.02f, [self = engine::Ref<LevelsScreenObj>(this)] {
            // The delayed call holds a Ref and tests it, because the screen may be gone when the
            // timer fires.
            if (self && self->expandableListHandler) self->expandableListHandler->Reset();
        });
    } else {
        engine::Log::Error("[LevelsScreenObj] No game controller: there are no packs to list.");
    }
    // Runs on the first and on later showings alike, so the header is set even when the list was
    // only refreshed.
    if (game) game->ShowHeaderInfor({"bölümler"});
    Transition(showTransition, back, immediate, true);
}
