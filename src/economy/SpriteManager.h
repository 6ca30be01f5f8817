#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "economy/WordImageData.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "ui/SingletonComponent.h"

// The board's shared look: tile backgrounds, letter colours, level icons and word images.
class SpriteManager : public SingletonComponent<SpriteManager> {
public:
    ENGINE_COMPONENT(SpriteManager)

    std::vector<WordImageData> wordsImage;
    std::vector<engine::SpriteRef> blocksSelected;  // [0] normal, [1] selected
    std::vector<engine::SpriteRef> levelsIcon;
    engine::Color colorTextNormal = engine::Color::White();
    engine::Color colorTextSelected = engine::Color::White();

    engine::SpriteRef GetBlock(bool selected) const;
    // Case-insensitive; null (and a logged error) when no entry matches.
    const WordImageData* GetWordsImage(std::string_view word) const;
    const std::vector<engine::SpriteRef>& GetLevelsIcon() const { return levelsIcon; }

    // A sprite of the build's rasterised art, "art/<name>.png", sized from the file.
    static engine::SpriteRef LoadArt(const std::string& name);
};
