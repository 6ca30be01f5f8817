#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

// Sprites by asset path. The pixel size is read from the PNG header, so layout and aspect work
// headless; the renderer loads the picture itself. A missing file gives a sprite of size zero (logged once).
class SpriteLoader {
public:
    static SpriteRef Load(std::string_view path);
    static void Clear();
    // Every picture loaded so far that exists: what a front end loads before the first frame.
    static std::vector<std::string> Paths();
};

}  // namespace engine
