/*
 * Builds the stored boards of one layer by giving every word a path of tiles, one tile per letter.
 * Setup must run first: it clears the previous results and looks for repeated words. A call of
 * MakeLevelPosition then makes one attempt, in which WalkPaths or TakePinnedPaths fills
 * wordHexasInLevel and AddBoard encodes that map as a board. A dead end costs just the one
 * attempt, while a refusal blocks further attempts until the next Setup. The last board wanted
 * wraps the encoded boards into jsonData and reports to the board manager.
 */
#include "tools/WordHexaContainerCreateLevelPosition.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "board/LevelPositionCodec.h"
#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/GameManager.h"
#include "tools/ListExtensions.h"
#include "tools/MakePositionCreateFile.h"

WordHexaContainer* WordHexaContainerCreateLevelPosition::GetWordHexaContainer() {
    if (!wordHexaContainer) wordHexaContainer = gameObject().GetComponent<WordHexaContainer>();
    return wordHexaContainer.get();
}

// Falls back on 10 boards when there is no GameManager.
int WordHexaContainerCreateLevelPosition::BoardsWanted() const {
    const GameManager* game = GameManager::Instance();
    return game ? game->TOTAL_SHUFFLE_GIRD_ONE_LEVEL : 10;
}

// A total of 0 gives 0% instead of a division by zero. std::to_chars writes no terminating null,
// so the text is cut at r.ptr; the shortest form of a double fits easily into 64 characters.
std::string WordHexaContainerCreateLevelPosition::ProgressLine(int finished, int total) {
    const double percent = total > 0 ? 100.0 * finished / total : 0.0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, percent);  // shortest form: 30, 33.333333333333336
    return "Proccess : " + std::string(buf, r.ptr) + "%";
}

// The writer is looked up on the manager's object, not on this layer's. Null means that there is
// no manager or no such component there; Refuse then logs the message itself, and
// MakeLevelPosition goes on without pins.
MakePositionCreateFile* WordHexaContainerCreateLevelPosition::Writer() const {
    WordHexaContainerManager* board = WordHexaContainerManager::Instance();
    return board ? board->gameObject().GetComponent<MakePositionCreateFile>() : nullptr;
}

// Callers return right after this, since it just records and reports. The flag is set before the
// writer is told, so MakeLevelPosition already turns away while the report is being handled.
// Without a current level the message names level 0.
void WordHexaContainerCreateLevelPosition::Refuse(const std::string& message) {
    refused_ = true;
    const GameManager* game = GameManager::Instance();
    const LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    const std::string full = "level " + std::to_string(level ? level->ID : 0) + ": " + message;
    if (MakePositionCreateFile* writer = Writer()) writer->Fail(full);
    else engine::Log::Error("[MakeLevelPosition] " + full);
}

// The counters and flags are cleared even when the layer is missing. Clearing refused_ and
// LoadBoardSuccess is what lets MakeLevelPosition work again after a refused or finished level.
void WordHexaContainerCreateLevelPosition::Setup() {
    jsonData.clear();
    gridCellsData.clear();
    countCreateBoardSuccess = 0;
    LoadBoardSuccess = false;
    refused_ = false;
    WordHexaContainer* layer = GetWordHexaContainer();
    if (!layer) return;
    // Paths are stored by word, so a layer with a word twice could never be written correctly; and
    // a word in two layers is marked found in both at its first find, so the level could not be won.
    std::set<std::string> seen;
    // insert gives second == false for a word already in the set, so the loop stops at the first
    // repeat.
    for (const WordData* w : layer->GetWordData()) {
        if (!w || seen.insert(w->word).second) continue;
        Refuse("layer " + std::to_string(layer->Layer) + " holds the word '" + w->word +
               "' twice; its position file cannot be made");
        return;
    }
    const GameManager* game = GameManager::Instance();
    const LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    if (!level) return;
    // The set above covers a single layer. If CAT stands once in layer 0 and once in layer 1, both
    // layers pass that check, and it is the second CAT in this list that leads to the refusal.
    std::set<std::string> inLevel;
    for (const WordData& w : level->wordsInLevel) {
        if (inLevel.insert(w.word).second) continue;
        Refuse("the level holds the word '" + w.word + "' twice, in two layers; its position file cannot be made");
        return;
    }
}

void WordHexaContainerCreateLevelPosition::MakeLevelPosition() {
    WordHexaContainer* layer = GetWordHexaContainer();
    if (!layer || refused_ || LoadBoardSuccess) return;
    // An abandoned attempt leaves part of its paths and pool behind; both are dropped here so that
    // they cannot mix with the new board.
    wordHexasInLevel.clear();
    wordHexaObjsMakePosition.clear();
    const PinnedBoards::Paths* pinned = nullptr;
    const GameManager* game = GameManager::Instance();
    const LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    // The number of boards finished so far doubles as the zero-based index of the board being
    // made: with 3 boards done, the key asks for the pin of board 3, the fourth one.
    const PinnedBoards::Key key{level ? level->ID : 0, layer->Layer, countCreateBoardSuccess};
    if (const MakePositionCreateFile* writer = Writer()) pinned = writer->pinnedBoards.Find(key);
    if (pinned ? TakePinnedPaths(*pinned, key) : WalkPaths()) AddBoard();
}

// On false the map may hold the words placed before the dead end, so it is fit for AddBoard only
// after true.
bool WordHexaContainerCreateLevelPosition::WalkPaths() {
    WordHexaContainer* layer = GetWordHexaContainer();
    const int wanted = BoardsWanted();
    const auto& tiles = layer->GetWordHexaObjs();
    const auto& words = layer->GetWordData();

    std::size_t total = 0;
    for (const WordData* w : words) total += engine::Utf8::Length(w->word);
    // The pool is as large as the letter count and comes from the front of the template: words of
    // 4 and 5 letters use tiles 0 to 8, even if there are 12. With fewer tiles than letters it
    // takes what there is.
    for (std::size_t i = 0; i < std::min(total, tiles.size()); ++i) wordHexaObjsMakePosition.push_back(tiles[i]);
    ListExtensions::Shuffle(wordHexaObjsMakePosition);
    for (auto& t : wordHexaObjsMakePosition)
        if (t) t->HasWord = false;

    auto takeFromPool = [&](WordHexaObj* tile) {
        auto it = std::find_if(wordHexaObjsMakePosition.begin(), wordHexaObjsMakePosition.end(),
                               [&](const engine::Ref<WordHexaObj>& r) { return r.get() == tile; });
        if (it != wordHexaObjsMakePosition.end()) wordHexaObjsMakePosition.erase(it);
    };
    for (const WordData* w : words) {
        const std::size_t letters = engine::Utf8::Length(w->word);
        // The front of the shuffled pool is the start of the next word, which makes the starts
        // random. An empty pool, or a front tile that no longer exists, ends the attempt.
        if (wordHexaObjsMakePosition.empty() || !wordHexaObjsMakePosition.front()) {
            engine::Log::Info(ProgressLine(countCreateBoardSuccess, wanted));
            return false;
        }
        WordHexaObj* current = wordHexaObjsMakePosition.front().get();
        current->HasWord = true;
        takeFromPool(current);
        // The start tile carries the first letter, so the steps count from 1: a word of 4 letters
        // needs three more tiles.
        std::vector<engine::Ref<WordHexaObj>> path{current};
        for (std::size_t j = 1; j < letters; ++j) {
            const std::vector<WordHexaObj*> candidates = current->GetRemainWordHexaConnect();
            if (candidates.empty()) {
                engine::Log::Info(ProgressLine(countCreateBoardSuccess, wanted));
                return false;  // abandoned: the next tick starts over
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
    return true;
}

// Accepts a pin only if it covers the layer's words exactly, with existing, adjoining and unshared
// tiles. A mismatch refuses the whole layer rather than one attempt, because the same pin would
// fail again on the next tick.
bool WordHexaContainerCreateLevelPosition::TakePinnedPaths(const PinnedBoards::Paths& pinned, const PinnedBoards::Key& key) {
    WordHexaContainer* layer = GetWordHexaContainer();
    const auto& tiles = layer->GetWordHexaObjs();
    const std::string pin = "pin " + key.ToString() + ": ";
    std::set<std::string> words;
    std::map<int, std::string> taken;  // tile -> the word on it
    for (const WordData* w : layer->GetWordData()) {
        words.insert(w->word);
        const auto it = pinned.find(w->word);
        if (it == pinned.end()) {
            Refuse(pin + "no tiles for '" + w->word + "'");
            return false;
        }
        const std::vector<int>& indexes = it->second;
        const std::size_t letters = engine::Utf8::Length(w->word);
        if (indexes.size() != letters) {
            Refuse(pin + "'" + w->word + "' has " + std::to_string(letters) + " letters, the pin " +
                   std::to_string(indexes.size()) + " tiles");
            return false;
        }
        std::vector<engine::Ref<WordHexaObj>> path;
        for (const int index : indexes) {
            if (index < 0 || index >= static_cast<int>(tiles.size()) || !tiles[static_cast<std::size_t>(index)]) {
                Refuse(pin + "tile " + std::to_string(index) + " of '" + w->word + "' is not on the template");
                return false;
            }
            WordHexaObj* tile = tiles[static_cast<std::size_t>(index)].get();
            if (!path.empty() && !path.back()->CanConnect(tile)) {
                Refuse(pin + "tile " + std::to_string(index) + " of '" + w->word +
                       "' is not a neighbour of the tile before it");
                return false;
            }
            // emplace leaves an existing entry alone and returns it, so `at` names the word that
            // took the tile first. A path such as 4, 7, 4 is caught here too, with the same word
            // named twice.
            if (const auto [at, fresh] = taken.emplace(index, w->word); !fresh) {
                Refuse(pin + "tile " + std::to_string(index) + " carries letters of '" + at->second + "' and '" +
                       w->word + "'");
                return false;
            }
            path.emplace_back(tile);
        }
        wordHexasInLevel[w->word] = std::move(path);
    }
    // The loop above finds words the pin lacks; this one finds words the pin has too many of.
    for (const auto& [word, indexes] : pinned)
        if (!words.count(word)) {
            Refuse(pin + "'" + word + "' is no word of layer " + std::to_string(layer->Layer));
            return false;
        }
    return true;
}

// Needs a complete wordHexasInLevel. The words are written in the order of the layer's word data,
// not in the sorted order of the map.
void WordHexaContainerCreateLevelPosition::AddBoard() {
    WordHexaContainer* layer = GetWordHexaContainer();
    const auto& tiles = layer->GetWordHexaObjs();
    LevelPositionCodec::Board board;
    for (const WordData* w : layer->GetWordData()) {
        const auto letters = engine::Utf8::Letters(w->word);
        const auto& path = wordHexasInLevel[w->word];
        LevelPositionCodec::Word& cells = board.emplace_back();
        for (std::size_t j = 0; j < letters.size() && j < path.size(); ++j) {
            WordHexaObj* tile = path[j].get();
            const auto it = std::find_if(tiles.begin(), tiles.end(),
                                         [&](const engine::Ref<WordHexaObj>& r) { return r.get() == tile; });
            // The position in the template's tile list is stored beside the coordinates; it is the
            // same numbering that a pin uses.
            cells.push_back({tile->GetX(), tile->GetY(), letters[j], w->word, static_cast<int>(it - tiles.begin())});
        }
    }
    gridCellsData.push_back(LevelPositionCodec::EncodeBoard(board));
    ++countCreateBoardSuccess;

    // The count already includes this board: with 10 wanted, the call that raises it from 9 to 10
    // wraps up the layer.
    if (countCreateBoardSuccess >= BoardsWanted()) {
        jsonData = LevelPositionCodec::WrapBoardTexts(gridCellsData);
        engine::Log::Info("json " + jsonData);
        LoadBoardSuccess = true;  // before reporting: the report may set up the next level at once
        StopAllRoutines();
        if (WordHexaContainerManager* board = WordHexaContainerManager::Instance()) board->CountWordHexaContainerLoadSuccess();
    }
}
