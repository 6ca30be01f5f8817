#include "levels/MakePositionCreateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "levels/LevelPositionCodec.h"
#include "levels/SplitIntoLayers.h"
#include "levels/WordFilter.h"
#include "levels/WordHexaContainerCreateLevelPosition.h"

MakePositionCreateFile::MakePositionCreateFile(const LayerTemplateData& layerTemplate, int boardsPerLayer)
    : template_(layerTemplate), boardsPerLayer_(boardsPerLayer) {}

void MakePositionCreateFile::Fail(const std::string& message) {
    failed = true;
    failure = message;
    engine::Log::Error("[MakeLevelPosition] " + message);
}

bool MakePositionCreateFile::Run(const std::vector<Level>& levels) {
    filesWritten = 0;
    finished = failed = false;
    failure.clear();
    rounds_ = 0;
    for (const Level& level : levels) {
        if (!MakeLevel(level)) return false;
        if ((stopAfterLevel > 0 && level.ID >= stopAfterLevel) || &level == &levels.back()) {
            finished = true;
            return true;
        }
    }
    return false;
}

bool MakePositionCreateFile::MakeLevel(const Level& level) {
    std::vector<WordHexaContainerCreateLevelPosition> makers;
    const WordFilter* filter = wordFilter ? wordFilter : &WordFilter::Offensive();
    for (const auto& indexes : levels::SplitIntoLayers(level.words)) {
        std::vector<std::string> words;
        for (std::size_t i : indexes) words.push_back(level.words[i]);
        makers.emplace_back(template_, std::move(words), level.ID, static_cast<int>(makers.size()), boardsPerLayer_,
                            &pinnedBoards, filter);
        makers.back().Setup(level.words);
        if (makers.back().Refused()) {
            Fail(makers.back().Refusal());
            return false;
        }
    }
    // A level without words has no layer to report it finished: it is never written.
    bool done = false;
    while (!done) {
        if (makers.empty() || rounds_ >= roundBudget) return false;
        ++rounds_;
        done = true;
        for (auto& maker : makers) {
            if (maker.LoadBoardSuccess) continue;
            maker.MakeLevelPosition();
            if (maker.Refused()) {
                Fail(maker.Refusal());
                return false;
            }
            done = done && maker.LoadBoardSuccess;
        }
    }
    engine::Log::Info("Create Level Position Success");
    std::vector<std::string> layers;
    for (const auto& maker : makers) layers.push_back(maker.jsonData);
    return CreateFileJson(level.ID, layers);
}

bool MakePositionCreateFile::CreateFileJson(int levelId, const std::vector<std::string>& layers) {
    const auto outside = pinnedBoards.Outside(levelId, static_cast<int>(layers.size()), boardsPerLayer_);
    if (!outside.empty()) {
        Fail("level " + std::to_string(levelId) + ": pin " + outside.front().ToString() + " names no board of it (" +
             std::to_string(layers.size()) + " layers of " + std::to_string(boardsPerLayer_) + " boards)");
        return false;
    }
    // Named like the readers look it up (after the ID), so a word-list file of any name is found again.
    const std::string path = originPath + "/" + LevelPositionCodec::FileName(levelId);
    std::string why;
    if (!CreateGameLevelJson(LevelPositionCodec::WrapLayerTexts(layers), path, &why)) {
        Fail("level " + std::to_string(levelId) + ": cannot write " + path + ": " + why);
        return false;
    }
    ++filesWritten;
    engine::Log::Info("Create File Json Position Success");
    return true;
}

namespace {
// A name beside the target that no one can have planted in advance: the process, a counter and
// random bits. Anyone may create files in the output folder, so the name alone proves nothing; the
// exclusive create below does.
std::string TempName(const std::string& target) {
    static unsigned counter = 0;
    static std::mt19937_64 bits{std::random_device{}()};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%016llx.tmp", static_cast<long>(::getpid()), counter++,
                  static_cast<unsigned long long>(bits()));
    return target + suffix;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

bool MakePositionCreateFile::CreateGameLevelJson(const std::string& jsonFile, const std::string& path,
                                                 std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Created exclusively and never through a link: a name planted in the folder (a link to a file
    // elsewhere, say) makes the open fail instead of being written through, and another name is tried.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = TempName(target.string());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(std::string("cannot create ").append(temp).append(": ").append(std::strerror(errno)));
    }
    if (fd < 0) return fail(std::string("no fresh temporary name beside ").append(path));
    // Written in full and on disk before the rename, so the target is always either the old file or the new one.
    const bool written = WriteAll(fd, jsonFile) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return fail(std::string("write failed: ").append(std::strerror(written ? errno : writeErrno)));
    }
    // rename replaces a link at the target itself; it never writes to where the link points.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fail(std::strerror(renameErrno));
    }
    return true;
}
