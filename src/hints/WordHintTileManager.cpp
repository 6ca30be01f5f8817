/*
 * Lays out the hint slots of each board layer and spends hint boosters on them. GetWordHintLayer
 * splits a layer's words into rows, takes rows from the pool, creates a slot per word and stores
 * the layer; SetCurrentWordHintLayer then chooses the one that boosters act on.
 * BoosterWordHintTile needs that choice, the session and currentLayerWords, and returns false
 * without them. Slot k is looked up with the same index as word k, so both lists must keep one
 * order.
 */
#include "hints/WordHintTileManager.h"

#include "hints/LevelHint.h"

#include "model/LevelData.h"
#include "save/WordData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/core/Utf8.h"
#include "model/GameSession.h"
#include "hints/WordHintContainer.h"
#include "ui/PrefabContainer.h"
#include "ui/UIAnimation.h"

namespace {

// The word list of the board's current layer, or null while no layer is current.
const std::vector<WordData*>* CurrentLayerWords(const std::function<const std::vector<WordData*>*()>& words) {
    // Only a missing callback is logged. A callback that returns null passes through quietly, as
    // that just means no layer is current.
    if (words) return words();
    engine::Log::Error("[WordHintTileManager] No board to ask for the current layer's words.");
    return nullptr;
}

// Steps forward and wraps round: index 4 of 5 gives 0. The second remainder handles a negative
// index, since % keeps the sign in C++: -3 of 5 gives -2, then 3. The count must not be 0.
int NextIndex(int index, int count) { return ((index + 1) % count + count) % count; }

}  // namespace

void WordHintTileManager::Start() { rectT = &rectTransform(); }

void WordHintTileManager::Reset() {
    // RegisterRowContainer uses this count as its index into the pool, so the next level starts
    // again from the first row.
    countRowsInLevel = 0;
    wordHintLayers.clear();
    rowsContainerInGame.clear();
    for (auto& row : rowsContainer) {
        if (!row) continue;
        // The layer animations fade rows out; a level left early would hand faded rows, or a fade
        // that resumes on reuse, to the next level.
        UIAnimation::DestroyAllAnimations(row.get());
        if (auto* group = row->GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
        row->SetActive(false);
    }
    for (auto& slot : wordHintContainers) {
        if (!slot) continue;
        // Hidden at once: the destroy waits for the end of the frame, and a reused row must not lay
        // out last level's slots in the meantime.
        slot->gameObject().SetActive(false);
        scene().Destroy(&slot->gameObject());
    }
    wordHintContainers.clear();
    // The clue lines belong to the panel too: without this the last level's open clues stay on screen
    // until the new level's first layer has opened.
    if (PrefabContainer* prefabs = PrefabContainer::Instance()) prefabs->ResetLevelHint();
    ClearClueLines();
}

void WordHintTileManager::ClueFound(const std::string& word) {
    for (auto& [entry, line] : clueLines)
        if (entry && !entry->completed && entry->word == word && line) line->Done();
}

std::vector<std::vector<std::string>> WordHintTileManager::SplitRows(const std::vector<std::string>& words) {
    std::vector<std::vector<std::string>> rows;
    int count = 0;
    for (const auto& word : words) {
        // Counts letters, not bytes, so accented words are not charged twice. Lengths 5, 6, 4, 14
        // give the rows {5, 6}, {4}, {14}: 11 + 4 and 4 + 14 both pass the limit of 14. A longer
        // word still gets a row to itself.
        const int length = static_cast<int>(engine::Utf8::Length(word));
        if (!rows.empty() && count + length <= MAX_WORD_ON_ONE_ROW) {
            rows.back().push_back(word);
            count += length;
        } else {
            rows.push_back({word});
            count = length;
        }
    }
    return rows;
}

std::shared_ptr<WordHintLayer> WordHintTileManager::GetWordHintLayer(const std::vector<WordData*>& wordsOnLayer) {
    std::vector<std::string> words;
    words.reserve(wordsOnLayer.size());
    // A null entry becomes an empty word instead of being dropped, so the running index below
    // still matches wordsOnLayer.
    for (const WordData* w : wordsOnLayer) words.push_back(w ? w->word : std::string());
    wordsContainerRow = SplitRows(words);

    auto layer = std::make_shared<WordHintLayer>();
    wordHintLayers.push_back(layer);
    std::size_t running = 0;
    for (const auto& rowWords : wordsContainerRow) {
        engine::GameObject* row = RegisterRowContainer();
        if (!row) break;
        ++countRowsInLevel;
        rowsContainerInGame.emplace_back(row);
        layer->rowObjs.emplace_back(row);
        for (const auto& word : rowWords) {
            const WordData* data = wordsOnLayer[running++];
            WordHintContainer* slot = RegisterWordHintContainer(*row);
            if (!slot) continue;
            slot->SetUp(word, data ? *data : WordData{});
            layer->wordHintContainersInGame.emplace_back(slot);
        }
    }
    return layer;
}

void WordHintTileManager::SetCurrentWordHintLayer(int index) {
    if (index < 0 || index >= static_cast<int>(wordHintLayers.size())) {
        engine::Log::Warning("[WordHintTileManager] No hint layer " + std::to_string(index));
        return;
    }
    currentWordHintLayer = wordHintLayers[index];
}

// The hint count must be below the letter count: a three-letter word with hintShow 2 can take one
// more, with 3 it cannot.
bool WordHintTileManager::CanShowHint(int index) const {
    const std::vector<WordData*>* words = CurrentLayerWords(currentLayerWords);
    if (!words || index < 0 || index >= static_cast<int>(words->size())) return false;
    const WordData* w = (*words)[index];
    return w && !w->completed && w->hintShow < static_cast<int>(engine::Utf8::Length(w->word));
}

bool WordHintTileManager::ShowFullWord() const {
    const std::vector<WordData*>* words = CurrentLayerWords(currentLayerWords);
    const int count = words ? static_cast<int>(words->size()) : 0;
    for (int i = 0; i < count; ++i)
        if (CanShowHint(i)) return false;
    return true;
}

bool WordHintTileManager::BoosterWordHintTile() {
    const std::vector<WordData*>* words = CurrentLayerWords(currentLayerWords);
    GameSession* model = session.get();
    if (!words || words->empty() || !model || !currentWordHintLayer) return false;
    const int count = static_cast<int>(words->size());
    // A reference into the profile, so every step of the pointer is already in place when
    // SaveProfile runs.
    int& pointer = model->Profile().wordHintTileShowPosition;
    if (!CanShowHint(pointer)) {
        // This check is what lets the loop below end: past it, at least one word can take a hint.
        // The pointer may also lie beyond this layer's words; 7 with 3 words moves to 8 % 3 = 2.
        if (ShowFullWord()) return false;
        do pointer = NextIndex(pointer, count);
        while (!CanShowHint(pointer));
    }
    WordData& word = *(*words)[pointer];
    const auto& slots = currentWordHintLayer->wordHintContainersInGame;
    // The count doubles as the index of the next hidden letter: with 2 letters shown, letter 2 is
    // revealed. It must therefore be raised only after this call.
    if (pointer < static_cast<int>(slots.size()) && slots[pointer]) slots[pointer]->ShowHint(word.hintShow);
    ++word.hintShow;
    if (LevelData* level = model->CurrentLevel()) level->SaveFoundWord();
    // Moves on before the profile is saved, so the next booster starts from the following word,
    // even after a restart.
    pointer = NextIndex(pointer, count);
    model->SaveProfile();
    return true;
}

engine::GameObject* WordHintTileManager::RegisterRowContainer() {
    // Rows are taken in pool order, so the pool index equals the number of rows already used. A
    // row that is missing or still active is not taken; a new one is created and added to the
    // pool.
    if (countRowsInLevel < static_cast<int>(rowsContainer.size())) {
        auto& pooled = rowsContainer[countRowsInLevel];
        if (pooled && !pooled->activeSelf()) {
            pooled->SetActive(true);
            return pooled.get();
        }
    }
    if (!rowContainerPrefab) {
        engine::Log::Error("[WordHintTileManager] No row template.");
        return nullptr;
    }
    engine::GameObject* row = scene().Instantiate(rowContainerPrefab, gameObject());
    if (!row) return nullptr;
    row->SetActive(true);
    rowsContainer.emplace_back(row);
    return row;
}

WordHintContainer* WordHintTileManager::RegisterWordHintContainer(engine::GameObject& row) {
    WordHintContainer* slot =
        PrefabContainer::Create<WordHintContainer>(wordHintContainerPrefab, row, "[WordHintTileManager]", "word slot");
    // Recorded here so that Reset can hide and destroy the slot when the level ends.
    if (slot) wordHintContainers.emplace_back(slot);
    return slot;
}
