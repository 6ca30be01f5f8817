#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "hints/LevelHint.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintLayer.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

struct WordData;
class GameSession;

// The hint panel above the board: one slot per word of the layer being played, rows of at most
// MAX_WORD_ON_ONE_ROW letters. Rows are pooled for the life of the scene; slots live for one level.
class WordHintTileManager : public MonoHandler {
public:
    ENGINE_COMPONENT(WordHintTileManager)

    // The word list of the board's current layer, or null while no layer is current: the words the
    // hints serve. Handed over by the scene set-up, which knows the board.
    std::function<const std::vector<WordData*>*()> currentLayerWords;
    Link<GameSession> session;  // the profile's hint pointer and the level's found words

    static constexpr int MAX_WORD_ON_ONE_ROW = 14;
    static constexpr float SIZE_WORD_HINT_TILE = WordHintContainer::SIZE_WORD_HINT_TILE;

    engine::Template rowContainerPrefab;
    engine::Template wordHintContainerPrefab;
    std::vector<engine::Ref<WordHintContainer>> wordHintContainers;
    // Entry k belongs to board layer count-1-k: layers open from the last one down.
    std::vector<std::shared_ptr<WordHintLayer>> wordHintLayers;
    std::vector<engine::Ref<engine::GameObject>> rowsContainer;        // pool
    std::vector<engine::Ref<engine::GameObject>> rowsContainerInGame;  // handed out this level
    std::shared_ptr<WordHintLayer> currentWordHintLayer;
    std::vector<std::vector<std::string>> wordsContainerRow;
    engine::RectTransform* rectT = nullptr;
    int countRowsInLevel = 0;
    // The clue line under the board for each unfound word of the layer on show. Lines are pooled, so
    // the links go whenever the lines go back to the pool.
    std::map<const WordData*, engine::Ref<LevelHint>> clueLines;

    // Called when a level is set up, after the board; also sends every clue line back to its pool.
    void Reset();
    // Builds the rows and slots of one board layer; asked once per layer as it opens.
    std::shared_ptr<WordHintLayer> GetWordHintLayer(const std::vector<WordData*>& wordsOnLayer);
    void SetCurrentWordHintLayer(int index);
    // Reveals one hint letter on the current layer; false when no word can take another.
    bool BoosterWordHintTile();
    bool CanShowHint(int index) const;
    bool ShowFullWord() const;

    void LinkClueLine(const WordData& word, LevelHint& line) { clueLines[&word] = &line; }
    void ClearClueLines() { clueLines.clear(); }
    // Ticks off the clue line of every entry of `word` not found yet; called just before the word is
    // marked found.
    void ClueFound(const std::string& word);

    engine::GameObject* RegisterRowContainer();
    WordHintContainer* RegisterWordHintContainer(engine::GameObject& row);

    // Splits words (by letter count) into rows the way the panel lays them out.
    static std::vector<std::vector<std::string>> SplitRows(const std::vector<std::string>& words);

    void Start() override;
};
