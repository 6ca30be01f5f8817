/*
 * One word with its two pictures, searched by SpriteManager::GetWordsImage.
 */
#pragma once
#include <string>

#include "engine/ui/Sprite.h"

struct WordImageData {
    std::string word;
    engine::SpriteRef wordNormal;
    engine::SpriteRef wordSelected;
};
