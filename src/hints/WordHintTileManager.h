#pragma once
#include "ui/SingletonComponent.h"

// The hint panel of letter slots above the board. Filled in by the board work.
class WordHintTileManager : public SingletonComponent<WordHintTileManager> {
public:
    ENGINE_COMPONENT(WordHintTileManager)
    // Clears the panel for a new level.
    void Reset();
};
