/*
 * Hands out tile backgrounds and word pictures from the lists the component holds, and loads art
 * by its bare name.
 */
#include "economy/SpriteManager.h"

#include "engine/core/Log.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/core/Utf8.h"

engine::SpriteRef SpriteManager::GetBlock(bool selected) const {
    const std::size_t i = selected ? 1 : 0;
    // With a single block in the list, a selected request gives null instead of reading past the
    // end.
    return i < blocksSelected.size() ? blocksSelected[i] : nullptr;
}

const WordImageData* SpriteManager::GetWordsImage(std::string_view word) const {
    const std::string wanted = engine::Utf8::ToUpper(word);
    // The first match wins when a word is listed twice.
    for (const auto& entry : wordsImage)
        if (engine::Utf8::ToUpper(entry.word) == wanted) return &entry;
    engine::Log::Error(std::string(word) + " Can't not Found ");
    return nullptr;
}

engine::SpriteRef SpriteManager::LoadArt(const std::string& name) {
    return engine::SpriteLoader::Load("art/" + name + ".png");
}
