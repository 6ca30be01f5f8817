#pragma once
#include <string>

#include "ui/MonoHandler.h"

class WordHexaContainer;

// What a layer and its tiles ask of the board that made them. The board manager implements it, so the
// pieces it builds never need the manager itself.
class WordHexaBoard : public MonoHandler {
public:
    float ScaleContainer = 1.0f;  // the layers' scale, fitted to the board area

    // The level's files could not serve the board; see the manager for what follows.
    virtual void FailLevel(const std::string& why) = 0;
    virtual void CountWordHexaContainerLoadSuccess() = 0;
    virtual void LoadNextWordHexaContainer() = 0;
    virtual void ClearSelectWord() = 0;
    virtual WordHexaContainer* GetCurrentWordHexaLayer() const = 0;
    // A layer whose board turned out empty leaves the level.
    virtual void RemoveWordHexaContainerInLevel(WordHexaContainer* layer) = 0;
};
