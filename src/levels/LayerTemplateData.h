#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// The authored hex grid of a board layer (assets/board/layer_template.json): every tile's grid
// coordinates, its centre in the layer and its neighbours, ordered from the centre outwards.
struct LayerTemplateData {
    struct Tile {
        int index = 0;
        int x = 0;
        int y = 0;
        engine::Vec2 position;        // centre, canvas pixels from the layer's centre
        std::vector<int> neighbours;  // indexes into tiles
    };

    engine::Vec2 tileSize{120, 104};
    engine::Vec2 layerSize{840, 936};
    std::vector<Tile> tiles;

    // Decodes the template; nullopt with the reason when the text is not JSON within the shared
    // reader's limits (depth, size, numbers in the int range) or not a consistent template (indexes
    // out of order, a neighbour out of range, a neighbour link that is not mutual).
    static std::optional<LayerTemplateData> Parse(std::string_view text, std::string* error = nullptr);
    // The template under the resources root, read once per root. A broken template is logged and
    // reads as an empty one.
    static const LayerTemplateData& Get();

    static constexpr const char* kResource = "board/layer_template";
};
