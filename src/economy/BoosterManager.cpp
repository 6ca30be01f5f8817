/*
 * Both methods take their flag and return without doing anything.
 */
#include "economy/BoosterManager.h"

void BoosterManager::VisibleButtonBooster(bool) {}

void BoosterManager::OnEventBoosterShuffle(bool) {}
