#pragma once
#include <string>
#include <vector>

#include "levels/PinnedBoards.h"

struct LayerTemplateData;
class WordFilter;

// The authoring run: lays out every layer of a level side by side, one attempt per unfinished layer
// per round, writes the level's position file once every layer has its boards, then goes on to the
// next level; after the last one (or `stopAfterLevel`) the run ends.
class MakePositionCreateFile {
public:
    struct Level {
        int ID = 0;
        std::vector<std::string> words;  // in the word-list file's order
    };

    MakePositionCreateFile(const LayerTemplateData& layerTemplate, int boardsPerLayer);

    std::string originPath;     // folder the files go to
    int stopAfterLevel = 0;     // 0: the last level given
    PinnedBoards pinnedBoards;  // boards written as given instead of laid out
    // Words no laid-out board may let a player trace; null: the shipped offensive list.
    const WordFilter* wordFilter = nullptr;
    // A layer whose words can never fit keeps retrying; the budget of rounds, over the whole run,
    // turns that into an error.
    long roundBudget = 20'000'000;

    int filesWritten = 0;
    bool finished = false;
    bool failed = false;
    std::string failure;

    // Makes the levels in order. True when the run finished; otherwise `failed` and `failure` say
    // why, or the budget ran out.
    bool Run(const std::vector<Level>& levels);
    // Writes a level's file from its finished layer texts, in layer order.
    bool CreateFileJson(int levelId, const std::vector<std::string>& layers);
    // Writes jsonFile to path as UTF-8, replacing what was there (a link at path is replaced, not
    // followed), through a temporary file created exclusively beside it. False with the reason on failure.
    static bool CreateGameLevelJson(const std::string& jsonFile, const std::string& path, std::string* error = nullptr);

private:
    // False when the level could not be made: `failed`, or the budget spent.
    bool MakeLevel(const Level& level);
    // Ends the run with a logged error.
    void Fail(const std::string& message);

    const LayerTemplateData& template_;
    int boardsPerLayer_;
    long rounds_ = 0;
};
