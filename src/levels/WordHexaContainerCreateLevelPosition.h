#pragma once
#include <map>
#include <string>
#include <vector>

#include "levels/PinnedBoards.h"

struct LayerTemplateData;

// Lays out the stored boards of one layer by random walks over the template's tiles, one attempt
// per call, until the layer has `boardsWanted` boards. A board the writer has pinned is taken as
// pinned instead. Tiles are named by their index in the template's tile list.
class WordHexaContainerCreateLevelPosition {
public:
    // `words`: the layer's words, in the layer's word order. The template and the pins must outlive
    // the maker.
    WordHexaContainerCreateLevelPosition(const LayerTemplateData& layerTemplate, std::vector<std::string> words,
                                         int levelId, int layer, int boardsWanted,
                                         const PinnedBoards* pinnedBoards = nullptr);

    std::vector<int> wordHexaObjsMakePosition;  // the tiles not yet used in the current attempt
    std::vector<std::string> gridCellsData;     // boards finished so far, as board texts
    std::map<std::string, std::vector<int>> wordHexasInLevel;  // each word's path, current attempt
    int countCreateBoardSuccess = 0;
    bool LoadBoardSuccess = false;
    std::string jsonData;  // the layer text once every board is finished

    // Prepares the layer; refuses it when a word stands twice in the layer or, among `levelWords`
    // (every word of the level), twice in the level.
    void Setup(const std::vector<std::string>& levelWords);
    // One attempt at one board; a dead end abandons the attempt and the next call starts afresh.
    void MakeLevelPosition();

    // Set when the layer can never be stored as asked; `Refusal` says why.
    bool Refused() const { return !refusal_.empty(); }
    const std::string& Refusal() const { return refusal_; }
    int Layer() const { return layer_; }

    // The progress line written at a dead end: "Proccess : " + 100*finished/total + "%".
    static std::string ProgressLine(int finished, int total);

private:
    void Refuse(const std::string& message);
    // Fill wordHexasInLevel for one board; false when the attempt yields none.
    bool WalkPaths();
    bool TakePinnedPaths(const PinnedBoards::Paths& pinned, const PinnedBoards::Key& key);
    void AddBoard();
    bool IsNeighbour(int from, int to) const;

    const LayerTemplateData& template_;
    std::vector<std::string> words_;
    int levelId_;
    int layer_;
    int boardsWanted_;
    const PinnedBoards* pinnedBoards_;
    // The taken mark of every template tile. An attempt clears only its own pool, so a tile outside
    // it that an earlier attempt took stays taken for the rest of the layer: the shipped boards were
    // laid out that way, and a seeded run must repeat them.
    std::vector<bool> hasWord_;
    std::string refusal_;
};
