#include "levels/SplitIntoLayers.h"

#include "engine/core/Utf8.h"

namespace levels {

std::vector<std::vector<std::size_t>> SplitIntoLayers(const std::vector<std::string>& words, std::size_t maxLetters) {
    std::vector<std::vector<std::size_t>> layers;
    std::vector<std::size_t> layer;
    std::size_t count = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::size_t letters = engine::Utf8::Length(words[i]);
        count += letters;
        if (count > maxLetters) {
            layers.push_back(std::move(layer));
            layer = {};
            count = letters;
        }
        layer.push_back(i);
    }
    if (count > 0) layers.push_back(std::move(layer));
    return layers;
}

}  // namespace levels
