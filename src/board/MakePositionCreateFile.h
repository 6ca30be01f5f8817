#pragma once
#include <string>

#include "engine/Object.h"
#include "ui/MonoHandler.h"

class WordHexaContainerManager;

// Authoring mode: writes a level's position file once every layer has its boards, then moves on to
// the next level. Declared for the board manager's authoring hook; the writer comes with the
// authoring tool.
class MakePositionCreateFile : public MonoHandler {
public:
    ENGINE_COMPONENT(MakePositionCreateFile)

    engine::Ref<WordHexaContainerManager> wordHexaContainerManager;
    std::string originPath;

    void CreateFileJson();
    void CreateGameLevelJson(const std::string& jsonFile, const std::string& path);
};
