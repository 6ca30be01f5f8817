#include "levels/WordHexaContainerCreateLevelPosition.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "levels/ListExtensions.h"

WordHexaContainerCreateLevelPosition::WordHexaContainerCreateLevelPosition(const LayerTemplateData& layerTemplate,
                                                                           std::vector<std::string> words, int levelId,
                                                                           int layer, int boardsWanted,
                                                                           const PinnedBoards* pinnedBoards)
    : template_(layerTemplate),
      words_(std::move(words)),
      levelId_(levelId),
      layer_(layer),
      boardsWanted_(boardsWanted),
      pinnedBoards_(pinnedBoards),
      hasWord_(layerTemplate.tiles.size(), false) {}

std::string WordHexaContainerCreateLevelPosition::ProgressLine(int finished, int total) {
    const double percent = total > 0 ? 100.0 * finished / total : 0.0;
    char buf[64];
#ifdef __EMSCRIPTEN__
    // That libc++ has no floating-point to_chars: the fewest digits that read back as the same value,
    // written without an exponent as to_chars writes a percentage.
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, percent);
        if (std::strtod(buf, nullptr) == percent && !std::strchr(buf, 'e')) break;
    }
    return "Proccess : " + std::string(buf, static_cast<std::size_t>(n)) + "%";
#else
    const auto r = std::to_chars(buf, buf + sizeof buf, percent);  // shortest form: 30, 33.333333333333336
    return "Proccess : " + std::string(buf, r.ptr) + "%";
#endif
}

void WordHexaContainerCreateLevelPosition::Refuse(const std::string& message) {
    if (refusal_.empty()) refusal_ = "level " + std::to_string(levelId_) + ": " + message;
}

bool WordHexaContainerCreateLevelPosition::IsNeighbour(int from, int to) const {
    const auto& n = template_.tiles[static_cast<std::size_t>(from)].neighbours;
    return std::find(n.begin(), n.end(), to) != n.end();
}

void WordHexaContainerCreateLevelPosition::Setup(const std::vector<std::string>& levelWords) {
    jsonData.clear();
    gridCellsData.clear();
    countCreateBoardSuccess = 0;
    LoadBoardSuccess = false;
    refusal_.clear();
    // Paths are stored by word, so a layer with a word twice could never be written correctly; and
    // a word in two layers is marked found in both at its first find, so the level could not be won.
    std::set<std::string> seen;
    for (const std::string& w : words_) {
        if (seen.insert(w).second) continue;
        Refuse("layer " + std::to_string(layer_) + " holds the word '" + w + "' twice; its position file cannot be made");
        return;
    }
    std::set<std::string> inLevel;
    for (const std::string& w : levelWords) {
        if (inLevel.insert(w).second) continue;
        Refuse("the level holds the word '" + w + "' twice, in two layers; its position file cannot be made");
        return;
    }
}

void WordHexaContainerCreateLevelPosition::MakeLevelPosition() {
    if (Refused() || LoadBoardSuccess) return;
    wordHexasInLevel.clear();
    wordHexaObjsMakePosition.clear();
    const PinnedBoards::Key key{levelId_, layer_, countCreateBoardSuccess};
    const PinnedBoards::Paths* pinned = pinnedBoards_ ? pinnedBoards_->Find(key) : nullptr;
    if (pinned ? TakePinnedPaths(*pinned, key) : WalkPaths()) AddBoard();
}

bool WordHexaContainerCreateLevelPosition::WalkPaths() {
    const std::size_t tiles = template_.tiles.size();
    std::size_t total = 0;
    for (const std::string& w : words_) total += engine::Utf8::Length(w);
    for (std::size_t i = 0; i < std::min(total, tiles); ++i) wordHexaObjsMakePosition.push_back(static_cast<int>(i));
    ListExtensions::Shuffle(wordHexaObjsMakePosition);
    for (const int t : wordHexaObjsMakePosition) hasWord_[static_cast<std::size_t>(t)] = false;

    auto take = [&](int tile) {
        hasWord_[static_cast<std::size_t>(tile)] = true;
        const auto it = std::find(wordHexaObjsMakePosition.begin(), wordHexaObjsMakePosition.end(), tile);
        if (it != wordHexaObjsMakePosition.end()) wordHexaObjsMakePosition.erase(it);
    };
    for (const std::string& w : words_) {
        const std::size_t letters = engine::Utf8::Length(w);
        if (wordHexaObjsMakePosition.empty()) {
            engine::Log::Info(ProgressLine(countCreateBoardSuccess, boardsWanted_));
            return false;
        }
        int current = wordHexaObjsMakePosition.front();
        take(current);
        std::vector<int> path{current};
        for (std::size_t j = 1; j < letters; ++j) {
            std::vector<int> candidates;
            for (const int n : template_.tiles[static_cast<std::size_t>(current)].neighbours)
                if (!hasWord_[static_cast<std::size_t>(n)]) candidates.push_back(n);
            if (candidates.empty()) {
                engine::Log::Info(ProgressLine(countCreateBoardSuccess, boardsWanted_));
                return false;  // abandoned: the next attempt starts over
            }
            // The last candidate is drawn only when it is the only one.
            const int r = engine::Random::Range(0, static_cast<int>(candidates.size()) - 1);
            current = candidates[static_cast<std::size_t>(r)];
            take(current);
            path.push_back(current);
        }
        wordHexasInLevel[w] = std::move(path);
    }
    return true;
}

bool WordHexaContainerCreateLevelPosition::TakePinnedPaths(const PinnedBoards::Paths& pinned,
                                                           const PinnedBoards::Key& key) {
    const int tiles = static_cast<int>(template_.tiles.size());
    const std::string pin = "pin " + key.ToString() + ": ";
    std::set<std::string> words;
    std::map<int, std::string> taken;  // tile -> the word on it
    for (const std::string& w : words_) {
        words.insert(w);
        const auto it = pinned.find(w);
        if (it == pinned.end()) {
            Refuse(pin + "no tiles for '" + w + "'");
            return false;
        }
        const std::vector<int>& indexes = it->second;
        const std::size_t letters = engine::Utf8::Length(w);
        if (indexes.size() != letters) {
            Refuse(pin + "'" + w + "' has " + std::to_string(letters) + " letters, the pin " +
                   std::to_string(indexes.size()) + " tiles");
            return false;
        }
        std::vector<int> path;
        for (const int index : indexes) {
            if (index < 0 || index >= tiles) {
                Refuse(pin + "tile " + std::to_string(index) + " of '" + w + "' is not on the template");
                return false;
            }
            if (!path.empty() && !IsNeighbour(path.back(), index)) {
                Refuse(pin + "tile " + std::to_string(index) + " of '" + w + "' is not a neighbour of the tile before it");
                return false;
            }
            if (const auto [at, fresh] = taken.emplace(index, w); !fresh) {
                Refuse(pin + "tile " + std::to_string(index) + " carries letters of '" + at->second + "' and '" + w + "'");
                return false;
            }
            path.push_back(index);
        }
        wordHexasInLevel[w] = std::move(path);
    }
    for (const auto& [word, indexes] : pinned)
        if (!words.count(word)) {
            Refuse(pin + "'" + word + "' is no word of layer " + std::to_string(layer_));
            return false;
        }
    return true;
}

void WordHexaContainerCreateLevelPosition::AddBoard() {
    LevelPositionCodec::Board board;
    for (const std::string& w : words_) {
        const auto letters = engine::Utf8::Letters(w);
        const auto& path = wordHexasInLevel[w];
        LevelPositionCodec::Word& cells = board.emplace_back();
        for (std::size_t j = 0; j < letters.size() && j < path.size(); ++j) {
            const LayerTemplateData::Tile& tile = template_.tiles[static_cast<std::size_t>(path[j])];
            cells.push_back({tile.x, tile.y, letters[j], w, path[j]});
        }
    }
    gridCellsData.push_back(LevelPositionCodec::EncodeBoard(board));
    ++countCreateBoardSuccess;
    if (countCreateBoardSuccess >= boardsWanted_) {
        jsonData = LevelPositionCodec::WrapBoardTexts(gridCellsData);
        engine::Log::Info("json " + jsonData);
        LoadBoardSuccess = true;
    }
}
