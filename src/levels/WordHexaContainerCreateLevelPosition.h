#pragma once
#include <map>
#include <string>
#include <vector>

#include "levels/PinnedBoards.h"

struct LayerTemplateData;
class WordFilter;

// Lays out the stored boards of one layer by a randomised search over walks on the template's
// tiles, one attempt per call, until the layer has `boardsWanted` boards. Every board is one piece that uses the
// centre tile and stays within the fewest rings round the centre that hold its letters (a board
// that keeps failing there may take one ring more); none lets a word of the filter be traced, and
// no two boards of a layer are alike. A board the writer has pinned is taken as pinned instead.
// Tiles are named by their index in the template's tile list.
class WordHexaContainerCreateLevelPosition {
public:
    // `words`: the layer's words, in the layer's word order. The template and the pins must outlive
    // the maker.
    WordHexaContainerCreateLevelPosition(const LayerTemplateData& layerTemplate, std::vector<std::string> words,
                                         int levelId, int layer, int boardsWanted,
                                         const PinnedBoards* pinnedBoards = nullptr,
                                         const WordFilter* filter = nullptr);

    std::vector<int> wordHexaObjsMakePosition;  // the tiles of the current attempt's rings, in drawn order
    std::vector<std::string> gridCellsData;     // boards finished so far, as board texts
    std::map<std::string, std::vector<int>> wordHexasInLevel;  // each word's path, current attempt
    int countCreateBoardSuccess = 0;
    bool LoadBoardSuccess = false;
    std::string jsonData;  // the layer text once every board is finished

    // Prepares the layer; refuses it when a word stands twice in the layer or, among `levelWords`
    // (every word of the level), twice in the level.
    void Setup(const std::vector<std::string>& levelWords);
    // One attempt at one board: a search over the walks, bounded in steps; when it finds none the
    // attempt is abandoned and the next call starts afresh.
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
    // Rings round the centre the current attempt may use.
    int Radius(std::size_t letters) const;

    const LayerTemplateData& template_;
    std::vector<std::string> words_;
    int levelId_;
    int layer_;
    int boardsWanted_;
    const PinnedBoards* pinnedBoards_;
    const WordFilter* filter_;
    std::vector<int> ring_;                        // each tile's distance from the centre tile, in steps
    std::vector<std::vector<std::vector<int>>> made_;  // the paths of the boards finished so far
    int failures_ = 0;                             // searches out of steps since the last board
    int refusals_ = 0;                             // deals refused since the last board
    std::string refusal_;
};
