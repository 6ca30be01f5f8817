#pragma once
#include <string>

#include "engine/Sprite.h"

struct WordImageData {
    std::string word;
    engine::SpriteRef wordNormal;
    engine::SpriteRef wordSelected;
};
