#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MonoHandler.h"

struct WordData;
class WordHintTile;

// One word's slot in the hint panel: a row of letter tiles.
class WordHintContainer : public MonoHandler {
public:
    ENGINE_COMPONENT(WordHintContainer)

    // Width of one letter tile; the slot is as wide as its letters with the layout's spacing.
    static constexpr float SIZE_WORD_HINT_TILE = 60.0f;

    engine::Ref<engine::Text> wordFull;  // the whole word; board tiles find their slot by it
    engine::Ref<engine::GameObject> wordContainer;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::HorizontalLayoutGroup> horizontal;  // on wordContainer; its spacing enters the width
    std::vector<engine::Ref<WordHintTile>> wordHintTiles;        // pool
    std::vector<engine::Ref<WordHintTile>> wordHintTilesInGame;  // one per letter, in order
    bool complete = false;

    void SetUp(const std::string& word, const WordData& wordData);
    void Reset();
    WordHintTile* RegisterWordHintTile();
    // Reveals letter `position` with the pulse.
    void ShowHint(int position);
    // Letter tile `index`, the landing point of the board tile with that letter; null when out of range.
    WordHintTile* GetWordHintTile(int index) const;
    engine::Vec3 GetPositionWordHintTile(int position) const;
    void VisibleWordHint(bool visible);
    bool CanShowHint(int position) const;
    bool ShowFullWord() const;
    std::string GetWordFull() const;
    int TotalWordHintTilesInGame() const { return static_cast<int>(wordHintTilesInGame.size()); }
};
