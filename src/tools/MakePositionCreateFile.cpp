/*
 * Gathers the laid-out boards of the level being played, writes them as one position file and
 * moves the run on to the next level. CreateFileJson does the work in a fixed order: collect the
 * layer texts, check the pinned boards, check the file name, write through CreateGameLevelJson,
 * then either quit or start the following level. A problem on the way goes to Fail, which records
 * it in failed and failure and asks the application to quit, so no later level is started.
 */
#include "tools/MakePositionCreateFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "board/LevelPositionCodec.h"
#include "board/WordHexaContainerManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "tools/WordHexaContainerCreateLevelPosition.h"

void MakePositionCreateFile::Start() {
    if (!wordHexaContainerManager) wordHexaContainerManager = gameObject().GetComponent<WordHexaContainerManager>();
    if (originPath.empty()) originPath = (engine::Resources::Root() / "LevelPosition").string();
}

// The name must be a single path component: "Level_1" passes, while "..", "a/b" and "a\b" do not.
// Both separators are refused on every platform, and a NUL because system calls would end the path
// there.
bool MakePositionCreateFile::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Quit does not leave the calling method, so CreateFileJson returns by itself after each call.
void MakePositionCreateFile::Fail(const std::string& message) {
    failed = true;
    failure = message;
    engine::Log::Error("[MakeLevelPosition] " + message);
    engine::Application::Quit();
}

void MakePositionCreateFile::CreateFileJson() {
    engine::Log::Info("Create Level Position Success");
    if (!wordHexaContainerManager) wordHexaContainerManager = gameObject().GetComponent<WordHexaContainerManager>();
    GameManager* game = GameManager::Instance();
    const LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    if (!wordHexaContainerManager || !level) {
        Fail("no level is being made");
        return;
    }
    std::vector<std::string> layers;
    // Empty slots are skipped, so layers.size() below counts only the makers that exist, in their
    // order.
    for (const auto& maker : wordHexaContainerManager->GetWordHexasMakeLevelPosition())
        if (maker) layers.push_back(maker->jsonData);
    // Checked before the write, so a pin that fits no board ends the run without touching this
    // level's file.
    const auto outside = pinnedBoards.Outside(level->ID, static_cast<int>(layers.size()), game->TOTAL_SHUFFLE_GIRD_ONE_LEVEL);
    if (!outside.empty()) {
        Fail("level " + std::to_string(level->ID) + ": pin " + outside.front().ToString() + " names no board of it (" +
             std::to_string(layers.size()) + " layers of " + std::to_string(game->TOTAL_SHUFFLE_GIRD_ONE_LEVEL) +
             " boards)");
        return;
    }
    const std::string& name = level->textAsset.name;
    // The name comes from level data and is joined to originPath, so it has to pass before a path
    // is built.
    if (!IsPlainFileName(name)) {
        Fail("level " + std::to_string(level->ID) + ": the file name '" + name + "' would leave " + originPath);
        return;
    }
    const std::string path = originPath + "/" + name + "_Position.json";
    std::string why;
    if (!CreateGameLevelJson(LevelPositionCodec::WrapLayerTexts(layers), path, &why)) {
        Fail("level " + std::to_string(level->ID) + ": cannot write " + path + ": " + why);
        return;
    }
    ++filesWritten;
    engine::Log::Info("Create File Json Position Success");
    // Without stopAfterLevel the number of levels stands for the last ID: with 12 levels, the run
    // ends at ID 12 or above.
    const int last = stopAfterLevel > 0 ? stopAfterLevel : static_cast<int>(game->GetAllLevel().size());
    if (level->ID >= last) {
        // Instead of regenerating the last level for ever, the run ends once it is written.
        finished = true;
        engine::Application::Quit();
        return;
    }
    game->GetDataInGame().lastLevel += 1;
    game->PlayGameLastLevel();
}

bool MakePositionCreateFile::CreateGameLevelJson(const std::string& jsonFile, const std::string& path,
                                                 std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    // The result is not tested here: a folder that could not be made shows up as a failed write
    // below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Write beside the target and rename, so a failed write never leaves half a file behind.
    const fs::path temp = target.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse on an open
        // file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << jsonFile;
        // Flushing first brings a late write error, such as a full disk, into the stream state
        // tested next.
        out.flush();
        if (!out) {
            if (error) *error = "write failed";
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // Taken before the remove, which reuses ec and would overwrite the reason.
        if (error) *error = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
