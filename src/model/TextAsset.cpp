/*
 * Makes assets from paths alone; the text is requested at each Text call.
 */
#include "model/TextAsset.h"

#include "engine/core/Resources.h"

TextAsset TextAsset::FromPath(std::string_view path) {
    TextAsset asset;
    asset.path = std::string(path);
    const auto slash = path.find_last_of('/');
    // Without a slash the whole path is the name; "levels/" gives an empty one.
    asset.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return asset;
}

std::string TextAsset::Text() const { return engine::Resources::LoadText(path); }
