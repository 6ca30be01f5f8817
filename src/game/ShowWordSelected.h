#pragma once
#include <string>

#include "ui/SingletonComponent.h"

// The banner that shows the letters being spelled. Filled in by the board work.
class ShowWordSelected : public SingletonComponent<ShowWordSelected> {
public:
    ENGINE_COMPONENT(ShowWordSelected)
    // Hides the banner at the start of a level.
    void SetUp();
    void ShowWord(const std::string& text);
};
