#include "hints/WordHintTileManager.h"

void WordHintTileManager::Reset() {}
