#pragma once
#include <string>
#include <string_view>

// A text resource named by its path under the assets root, without extension ("levels/7").
// Its name is the last path segment ("7"), which for a level's word list is the level number.
struct TextAsset {
    std::string name;
    std::string path;

    static TextAsset FromPath(std::string_view path);
    bool IsSet() const { return !path.empty(); }
    // The resource's text; a missing resource is logged and reads as empty.
    std::string Text() const;
};
