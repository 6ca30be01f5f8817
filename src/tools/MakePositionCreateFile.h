#pragma once
#include <string>

#include "engine/core/Object.h"
#include "tools/PinnedBoards.h"
#include "ui/MonoHandler.h"

class WordHexaContainerManager;

// Authoring mode: writes a level's position file once every layer has its boards, then moves on to
// the next level; after the last one (or `stopAfterLevel`) the run ends.
class MakePositionCreateFile : public MonoHandler {
public:
    ENGINE_COMPONENT(MakePositionCreateFile)

    engine::Ref<WordHexaContainerManager> wordHexaContainerManager;
    std::string originPath;  // folder the files go to; the assets' LevelPosition when not set

    int stopAfterLevel = 0;  // 0: the catalogue's last level
    PinnedBoards pinnedBoards;  // boards written as given instead of laid out
    int filesWritten = 0;
    bool finished = false;
    bool failed = false;
    std::string failure;

    void Start() override;
    void CreateFileJson();
    // Writes jsonFile to path as UTF-8, replacing what was there (a link at path is replaced, not
    // followed), through a temporary file created exclusively beside it. False with the reason on failure.
    static bool CreateGameLevelJson(const std::string& jsonFile, const std::string& path, std::string* error = nullptr);
    // Ends the run with a logged error.
    void Fail(const std::string& message);
};
