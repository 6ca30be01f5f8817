#include "board/WordHexaContainerCreateLevelPosition.h"

void WordHexaContainerCreateLevelPosition::Setup() {}

void WordHexaContainerCreateLevelPosition::MakeLevelPosition() {}
