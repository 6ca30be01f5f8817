/*
 * Reports the amount to the hook, even with no controller, then starts the coin flight as a
 * routine on the controller.
 */
#include "features/RewardFlight.h"

#include "engine/core/Log.h"
#include "game/GameManager.h"

void RewardFlight::Show(GameManager* game, int total, engine::Vec3 from) {
    if (requested) requested(total);
    if (!game) {
        engine::Log::Error("[RewardFlight] No game controller to show " + std::to_string(total) + " gold paid.");
        return;
    }
    game->StartRoutine(game->FlyClaimedGold(total, from));
}
