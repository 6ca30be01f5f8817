/*
 * Makes the stored boards of one layer by trial: a single attempt lays each word as a path of
 * connected tiles, and the whole attempt is dropped as soon as a path cannot go on. Setup has to
 * run first, as it clears the results and refuses a layer that cannot be written. Finished boards
 * gather in gridCellsData over many calls; the last one wanted turns them into jsonData, marks the
 * layer as loaded and reports to the board manager.
 */
#include "board/WordHexaContainerCreateLevelPosition.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "board/ListExtensions.h"
#include "board/MakePositionCreateFile.h"
#include "board/WordHexaCell.h"
#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/GameManager.h"
#include "ui/JsonArray.h"

WordHexaContainer* WordHexaContainerCreateLevelPosition::GetWordHexaContainer() {
    if (!wordHexaContainer) wordHexaContainer = gameObject().GetComponent<WordHexaContainer>();
    return wordHexaContainer.get();
}

int WordHexaContainerCreateLevelPosition::BoardsWanted() const {
    const GameManager* game = GameManager::Instance();
    return game ? game->TOTAL_SHUFFLE_GIRD_ONE_LEVEL : 10;
}

std::string WordHexaContainerCreateLevelPosition::ProgressLine(int finished, int total) {
    const double percent = total > 0 ? 100.0 * finished / total : 0.0;
    // The shortest form of a double takes at most 24 characters, so to_chars always has room here
    // and r.ptr is the end of the number.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, percent);  // shortest form: 30, 33.333333333333336
    return "Proccess : " + std::string(buf, r.ptr) + "%";
}

// The tile pool and the paths are left alone here because MakeLevelPosition clears both at the
// start of each attempt.
void WordHexaContainerCreateLevelPosition::Setup() {
    jsonData.clear();
    gridCellsData.clear();
    countCreateBoardSuccess = 0;
    LoadBoardSuccess = false;
    refused_ = false;
    WordHexaContainer* layer = GetWordHexaContainer();
    if (!layer) return;
    // Paths are stored by word, so a layer with a word twice could never be written correctly.
    std::set<std::string> seen;
    for (const WordData* w : layer->GetWordData()) {
        if (!w || seen.insert(w->word).second) continue;
        // Stays set until the next Setup. MakeLevelPosition then returns at once, so this layer
        // never adds to the manager's count of loaded layers.
        refused_ = true;
        const GameManager* game = GameManager::Instance();
        const LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
        const std::string message = "level " + std::to_string(level ? level->ID : 0) + ": layer " +
                                    std::to_string(layer->Layer) + " holds the word '" + w->word +
                                    "' twice; its position file cannot be made";
        WordHexaContainerManager* board = WordHexaContainerManager::Instance();
        MakePositionCreateFile* writer = board ? board->gameObject().GetComponent<MakePositionCreateFile>() : nullptr;
        if (writer) writer->Fail(message);
        else engine::Log::Error("[MakeLevelPosition] " + message);
        return;
    }
}

// One call is one attempt at one board. The manager's Update repeats it each frame until
// LoadBoardSuccess is set.
void WordHexaContainerCreateLevelPosition::MakeLevelPosition() {
    WordHexaContainer* layer = GetWordHexaContainer();
    if (!layer || refused_ || LoadBoardSuccess) return;
    const int wanted = BoardsWanted();
    const auto& tiles = layer->GetWordHexaObjs();
    const auto& words = layer->GetWordData();

    wordHexasInLevel.clear();
    wordHexaObjsMakePosition.clear();
    std::size_t total = 0;
    // Counts letters, not bytes. Words of 3 and 4 letters give 7, so the first 7 template tiles
    // form the pool, which is then shuffled to make the starting tiles random.
    for (const WordData* w : words) total += engine::Utf8::Length(w->word);
    for (std::size_t i = 0; i < std::min(total, tiles.size()); ++i) wordHexaObjsMakePosition.push_back(tiles[i]);
    ListExtensions::Shuffle(wordHexaObjsMakePosition);
    // An earlier attempt, finished or abandoned, leaves its marks on the tiles.
    for (auto& t : wordHexaObjsMakePosition)
        if (t) t->HasWord = false;

    auto takeFromPool = [&](WordHexaObj* tile) {
        auto it = std::find_if(wordHexaObjsMakePosition.begin(), wordHexaObjsMakePosition.end(),
                               [&](const engine::Ref<WordHexaObj>& r) { return r.get() == tile; });
        if (it != wordHexaObjsMakePosition.end()) wordHexaObjsMakePosition.erase(it);
    };
    for (const WordData* w : words) {
        const std::size_t letters = engine::Utf8::Length(w->word);
        // The pool runs dry when the template has fewer tiles than the words have letters: two
        // 4-letter words on 4 tiles leave no start for the second.
        if (wordHexaObjsMakePosition.empty() || !wordHexaObjsMakePosition.front()) {
            engine::Log::Info(ProgressLine(countCreateBoardSuccess, wanted));
            return;
        }
        WordHexaObj* current = wordHexaObjsMakePosition.front().get();
        current->HasWord = true;
        takeFromPool(current);
        std::vector<engine::Ref<WordHexaObj>> path{current};
        for (std::size_t j = 1; j < letters; ++j) {
            const std::vector<WordHexaObj*> candidates = current->GetRemainWordHexaConnect();
            if (candidates.empty()) {
                engine::Log::Info(ProgressLine(countCreateBoardSuccess, wanted));
                return;  // abandoned: the next tick starts over
            }
            // The last candidate is drawn only when it is the only one.
            const int r = engine::Random::Range(0, static_cast<int>(candidates.size()) - 1);
            current = candidates[static_cast<std::size_t>(r)];
            current->HasWord = true;
            takeFromPool(current);
            path.emplace_back(current);
        }
        wordHexasInLevel[w->word] = std::move(path);
    }

    // Reached only when each word has its path, so an abandoned attempt adds nothing to
    // gridCellsData.
    std::vector<std::string> wordTexts;
    for (const WordData* w : words) {
        const auto letters = engine::Utf8::Letters(w->word);
        const auto& path = wordHexasInLevel[w->word];
        std::vector<WordHexaCell> cells;
        for (std::size_t j = 0; j < letters.size() && j < path.size(); ++j) {
            WordHexaObj* tile = path[j].get();
            const auto it = std::find_if(tiles.begin(), tiles.end(),
                                         [&](const engine::Ref<WordHexaObj>& r) { return r.get() == tile; });
            // The stored index is the tile's place in the full template list, not in the shuffled
            // pool: the fifth authored tile is stored as 4.
            cells.push_back({tile->GetX(), tile->GetY(), letters[j], w->word, static_cast<int>(it - tiles.begin())});
        }
        wordTexts.push_back(JsonArray::ToJson(cells));
    }
    // JSON is nested as text: the cells of a word become one string, the words of a board an array
    // of such strings, and that array again one string in gridCellsData.
    gridCellsData.push_back(JsonArray::ToJson(wordTexts));
    ++countCreateBoardSuccess;

    if (countCreateBoardSuccess >= wanted) {
        jsonData = JsonArray::ToJson(gridCellsData);
        engine::Log::Info("json " + jsonData);
        LoadBoardSuccess = true;  // before reporting: the report may set up the next level at once
        StopAllRoutines();
        if (WordHexaContainerManager* board = WordHexaContainerManager::Instance()) board->CountWordHexaContainerLoadSuccess();
    }
}
