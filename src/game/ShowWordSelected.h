#pragma once
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/SingletonComponent.h"

// The banner above the board that shows the letters being spelled.
class ShowWordSelected : public SingletonComponent<ShowWordSelected> {
public:
    ENGINE_COMPONENT(ShowWordSelected)

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> selectedWord;

    // Every level starts with the banner invisible.
    void SetUp();
    // The text changes at once; an empty word fades the banner out still showing nothing.
    void ShowWord(const std::string& word);
    void ShowWordAnimation(float valueAlpha);
    void FadeOut();
};
