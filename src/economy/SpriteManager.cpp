#include "economy/SpriteManager.h"

#include <array>
#include <fstream>
#include <memory>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Utf8.h"

engine::SpriteRef SpriteManager::GetBlock(bool selected) const {
    const std::size_t i = selected ? 1 : 0;
    return i < blocksSelected.size() ? blocksSelected[i] : nullptr;
}

const WordImageData* SpriteManager::GetWordsImage(std::string_view word) const {
    const std::string wanted = engine::Utf8::ToUpper(word);
    for (const auto& entry : wordsImage)
        if (engine::Utf8::ToUpper(entry.word) == wanted) return &entry;
    engine::Log::Error(std::string(word) + " Can't not Found ");
    return nullptr;
}

namespace {

// Width and height from the PNG header; zero when the file is missing or not a PNG.
engine::Vec2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {0, 0};
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return {0, 0};
    auto be32 = [&](int at) {
        return (static_cast<unsigned>(head[at]) << 24) | (static_cast<unsigned>(head[at + 1]) << 16) |
               (static_cast<unsigned>(head[at + 2]) << 8) | static_cast<unsigned>(head[at + 3]);
    };
    return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

}  // namespace

engine::SpriteRef SpriteManager::LoadArt(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->path = "art/" + name + ".png";
    sprite->size = PngSize(engine::Resources::PathOf(sprite->path));
    return sprite;
}
