#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/MonoHandler.h"

class WordHexaContainer;
class WordHexaObj;

// Authoring mode: lays out the stored boards of one layer by random walks over the template's tiles.
// Declared for the board manager's authoring hooks; the walk itself comes with the authoring tool.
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
    void MakeLevelPosition();
};
