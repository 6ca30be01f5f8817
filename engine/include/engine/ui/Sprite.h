#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// An image asset: a PNG under assets/ and its pixel size. The renderer loads and caches its texture.
struct Sprite {
    std::string name;
    std::string path;  // relative to the assets root
    Vec2 size{0, 0};
};
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
