/*
 * Builds and drives the row of letter tiles for one word. SetUp fills wordHintTilesInGame from the
 * wordHintTiles pool, and the later lookups and reveals go through that list, so they find nothing
 * until SetUp has run. Which letters are revealed is kept by the tiles themselves; SetUp also
 * raises complete for a word that was already found.
 */
#include "hints/WordHintContainer.h"

#include "save/WordData.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "hints/WordHintTile.h"
#include "ui/PrefabContainer.h"

void WordHintContainer::SetUp(const std::string& word, const WordData& wordData) {
    Reset();
    if (wordFull) wordFull->text = word;
    const std::vector<std::string> letters = engine::Utf8::Letters(word);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        WordHintTile* tile = RegisterWordHintTile();
        if (!tile) break;
        // Hint letters always form a prefix of the word.
        tile->SetUp(letters[i], static_cast<int>(i) < wordData.hintShow);
        wordHintTilesInGame.emplace_back(tile);
    }
    VisibleWordHint(true);
    engine::RectTransform& r = rectT ? *rectT : rectTransform();
    // The gap is counted once per letter, the last one included: 5 letters with a spacing of 4
    // give 5 * (60 + 4) = 320. Without a layout group the gap is 0 and the width is 300. The
    // height stays as it was.
    const float gap = horizontal ? horizontal->spacing : 0.0f;
    r.SetSize({static_cast<float>(letters.size()) * (SIZE_WORD_HINT_TILE + gap), r.size().y});
    if (wordData.completed) {
        // A word found before the level was resumed shows in full.
        complete = true;
        for (auto& tile : wordHintTilesInGame)
            if (tile) tile->VisibleWord(true);
    }
}

// Empties only the in-game list. The pool keeps its tiles, hidden, for RegisterWordHintTile to
// take again.
void WordHintContainer::Reset() {
    wordHintTilesInGame.clear();
    for (auto& tile : wordHintTiles)
        if (tile) tile->gameObject().SetActive(false);
}

WordHintTile* WordHintContainer::RegisterWordHintTile() {
    if (WordHintTile* idle = PrefabContainer::TakeIdle(wordHintTiles)) return idle;
    PrefabContainer* prefabs = PrefabContainer::Instance();
    if (!prefabs) return nullptr;
    engine::GameObject& parent = wordContainer ? *wordContainer : gameObject();
    WordHintTile* tile = PrefabContainer::Create<WordHintTile>(prefabs->wordHintTilePrefab, parent,
                                                               "[WordHintContainer]", "letter tile");
    if (tile) wordHintTiles.emplace_back(tile);
    return tile;
}

void WordHintContainer::ShowHint(int position) {
    engine::Log::Info("Show Hint");
    if (WordHintTile* tile = GetWordHintTile(position)) tile->ShowHintWord();
}

WordHintTile* WordHintContainer::GetWordHintTile(int index) const {
    if (index < 0 || index >= TotalWordHintTilesInGame()) return nullptr;
    return wordHintTilesInGame[index].get();
}

engine::Vec3 WordHintContainer::GetPositionWordHintTile(int position) const {
    WordHintTile* tile = GetWordHintTile(position);
    return tile ? tile->rectTransform().position() : engine::Vec3{};
}

void WordHintContainer::VisibleWordHint(bool visible) {
    for (auto& tile : wordHintTilesInGame)
        if (tile) tile->gameObject().SetActive(visible);
}

bool WordHintContainer::CanShowHint(int position) const { return position < TotalWordHintTilesInGame(); }

// Missing tiles are skipped, so a row without tiles counts as fully shown.
bool WordHintContainer::ShowFullWord() const {
    if (complete) return true;
    for (auto& tile : wordHintTilesInGame)
        if (tile && !tile->Show()) return false;
    return true;
}

std::string WordHintContainer::GetWordFull() const { return wordFull ? wordFull->text : std::string(); }
