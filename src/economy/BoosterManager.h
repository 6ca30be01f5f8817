#pragma once
#include "ui/SingletonComponent.h"

// The three boosters (hint letter, full word, shuffle). Filled in by the boosters work.
class BoosterManager : public SingletonComponent<BoosterManager> {
public:
    ENGINE_COMPONENT(BoosterManager)
    void VisibleButtonBooster(bool visible);
    // Re-deals the current layer; `shuffleWrongPosition` marks the automatic shuffle after a word
    // spelled across other words' tiles.
    void OnEventBoosterShuffle(bool shuffleWrongPosition);
};
