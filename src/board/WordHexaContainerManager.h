#pragma once
#include "ui/SingletonComponent.h"

class WordHexaContainer;

// The board manager: builds a level's layers, runs the game-state machine, moves play between layers.
// Filled in by the board work; declared here so the game controller can call it.
class WordHexaContainerManager : public SingletonComponent<WordHexaContainerManager> {
public:
    ENGINE_COMPONENT(WordHexaContainerManager)
    // Starts building the current level's layers (the building runs on later frames).
    void SetUp();
    // The layer being played, or none.
    WordHexaContainer* GetCurrentWordHexaLayer() const;
};
