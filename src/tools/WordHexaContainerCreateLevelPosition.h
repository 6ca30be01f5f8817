#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tools/PinnedBoards.h"
#include "ui/MonoHandler.h"

class MakePositionCreateFile;
class WordHexaContainer;
class WordHexaObj;

// Authoring mode: lays out the stored boards of one layer by random walks over the template's tiles,
// one attempt per frame tick, until the layer has TOTAL_SHUFFLE_GIRD_ONE_LEVEL boards. A board the
// writer has pinned is taken as pinned instead.
class WordHexaContainerCreateLevelPosition : public MonoHandler {
public:
    ENGINE_COMPONENT(WordHexaContainerCreateLevelPosition)

    engine::Ref<WordHexaContainer> wordHexaContainer;
    std::vector<engine::Ref<WordHexaObj>> wordHexaObjsMakePosition;
    std::vector<std::string> gridCellsData;
    std::map<std::string, std::vector<engine::Ref<WordHexaObj>>> wordHexasInLevel;
    int countCreateBoardSuccess = 0;
    bool LoadBoardSuccess = false;
    std::string jsonData;

    void Setup();
    // One attempt at one board; a dead end abandons the attempt and the next tick starts afresh.
    void MakeLevelPosition();
    WordHexaContainer* GetWordHexaContainer();

    // The progress line written at a dead end: "Proccess : " + 100*finished/total + "%".
    static std::string ProgressLine(int finished, int total);

private:
    int BoardsWanted() const;
    MakePositionCreateFile* Writer() const;
    // Ends the run: the layer can never be stored as asked.
    void Refuse(const std::string& message);
    // Fill wordHexasInLevel for one board; false when the attempt yields none.
    bool WalkPaths();
    bool TakePinnedPaths(const PinnedBoards::Paths& pinned, const PinnedBoards::Key& key);
    void AddBoard();

    bool refused_ = false;
};
