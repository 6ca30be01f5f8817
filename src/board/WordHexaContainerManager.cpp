#include "board/WordHexaContainerManager.h"

void WordHexaContainerManager::SetUp() {}

WordHexaContainer* WordHexaContainerManager::GetCurrentWordHexaLayer() const { return nullptr; }
