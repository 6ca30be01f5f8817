#pragma once
#include <string>

#include "engine/core/Json.h"

// One word of a level, as saved. Saves written by earlier versions also carry a "LevelHint" member
// (a link to the clue line on screen); it is ignored when read.
struct WordData {
    std::string word;
    int hintShow = 0;
    std::string wordHint;
    bool completed = false;
};

JSON_RECORD(WordData, word, hintShow, wordHint, completed)
