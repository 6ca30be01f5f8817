#pragma once
#include <string>

#include "engine/core/Json.h"

// One letter of one word on one stored board. (x, y) names the template tile that carries it.
struct WordHexaCell {
    int x = 0;
    int y = 0;
    std::string letter;
    std::string keyWord;
    // Index of the tile in the template's tile list; written by the position authoring, never read.
    int letterPosition = 0;

    bool operator==(const WordHexaCell&) const = default;
};
JSON_RECORD(WordHexaCell, x, y, letter, keyWord, letterPosition)
