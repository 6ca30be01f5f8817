/*
 * Builds the stored boards of one layer, one attempt per call, and encodes them into a single
 * layer text. The constructor measures each tile's distance from the centre; Setup then resets the
 * run and rejects duplicate words, and MakeLevelPosition is called repeatedly until the layer is
 * refused or complete. Each call fills wordHexasInLevel from a pin or from a random backtracking
 * search, and AddBoard turns those paths into text. The counts of failed and refused attempts
 * carry over between calls, because they decide how far from the centre the next search may reach.
 */
#include "levels/WordHexaContainerCreateLevelPosition.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "levels/ListExtensions.h"
#include "levels/WordFilter.h"

// The filter is kept as a pointer, so like the template it must outlive the maker; null means no
// word is filtered. In ring_, -1 stands for a tile not reached yet.
WordHexaContainerCreateLevelPosition::WordHexaContainerCreateLevelPosition(const LayerTemplateData& layerTemplate,
                                                                           std::vector<std::string> words, int levelId,
                                                                           int layer, int boardsWanted,
                                                                           const PinnedBoards* pinnedBoards,
                                                                           const WordFilter* filter)
    : template_(layerTemplate),
      words_(std::move(words)),
      levelId_(levelId),
      layer_(layer),
      boardsWanted_(boardsWanted),
      pinnedBoards_(pinnedBoards),
      filter_(filter),
      ring_(layerTemplate.tiles.size(), -1) {
    // Rings by steps from the centre tile (entry 0), whatever order the template lists them in.
    std::vector<int> queue;
    if (!ring_.empty()) {
        ring_[0] = 0;
        queue.push_back(0);
    }
    // Breadth-first: the queue grows while it is read, so it is walked by index, as push_back may
    // move its storage. Each tile gets its number at the first visit, which is its shortest
    // distance; neighbours of the centre get 1, their unvisited neighbours 2.
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (const int n : template_.tiles[static_cast<std::size_t>(queue[head])].neighbours)
            if (ring_[static_cast<std::size_t>(n)] < 0) {
                ring_[static_cast<std::size_t>(n)] = ring_[static_cast<std::size_t>(queue[head])] + 1;
                queue.push_back(n);
            }
    // A tile the centre cannot reach is never used.
    for (int& r : ring_)
        if (r < 0) r = std::numeric_limits<int>::max();
}

std::string WordHexaContainerCreateLevelPosition::ProgressLine(int finished, int total) {
    const double percent = total > 0 ? 100.0 * finished / total : 0.0;
    char buf[64];
#ifdef __EMSCRIPTEN__
    // That libc++ has no floating-point to_chars: the fewest digits that read back as the same value,
    // written without an exponent as to_chars writes a percentage.
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, percent);
        // The exponent test matters for round values: 100 at one or two digits prints as 1e+02,
        // which reads back equal but is passed over, and three digits give 100.
        if (std::strtod(buf, nullptr) == percent && !std::strchr(buf, 'e')) break;
    }
    return "Proccess : " + std::string(buf, static_cast<std::size_t>(n)) + "%";
#else
    const auto r = std::to_chars(buf, buf + sizeof buf, percent);  // shortest form: 30, 33.333333333333336
    return "Proccess : " + std::string(buf, r.ptr) + "%";
#endif
}

void WordHexaContainerCreateLevelPosition::Refuse(const std::string& message) {
    // The first reason stays and later ones are dropped. A non-empty text is also what Refused()
    // tests, so this call stops the layer until Setup runs again.
    if (refusal_.empty()) refusal_ = "level " + std::to_string(levelId_) + ": " + message;
}

bool WordHexaContainerCreateLevelPosition::IsNeighbour(int from, int to) const {
    // Looks only in the list of `from`, which must be a valid tile index; `to` is merely compared,
    // so any value is harmless there.
    const auto& n = template_.tiles[static_cast<std::size_t>(from)].neighbours;
    return std::find(n.begin(), n.end(), to) != n.end();
}

void WordHexaContainerCreateLevelPosition::Setup(const std::vector<std::string>& levelWords) {
    jsonData.clear();
    gridCellsData.clear();
    countCreateBoardSuccess = 0;
    LoadBoardSuccess = false;
    refusal_.clear();
    made_.clear();
    failures_ = refusals_ = 0;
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
    // Further calls after a refusal or the last board do nothing, so a caller may keep calling
    // without checking first.
    if (Refused() || LoadBoardSuccess) return;
    wordHexasInLevel.clear();
    wordHexaObjsMakePosition.clear();
    // The number of boards finished so far serves as the board's index: the first board looks for
    // a pin under 0, and a failed search looks under the same index next time.
    const PinnedBoards::Key key{levelId_, layer_, countCreateBoardSuccess};
    const PinnedBoards::Paths* pinned = pinnedBoards_ ? pinnedBoards_->Find(key) : nullptr;
    if (pinned ? TakePinnedPaths(*pinned, key) : WalkPaths()) AddBoard();
}

namespace {
// Search steps of one attempt; the searches a board may run out of steps in, or the deals it may
// have refused (a filtered word traceable, a board already made), before it may take one ring more.
constexpr long kStepsPerAttempt = 3000;
constexpr int kAttemptsPerRing = 20;
constexpr int kRefusalsPerRing = 400;
}  // namespace

int WordHexaContainerCreateLevelPosition::Radius(std::size_t letters) const {
    int outermost = 0;
    for (const int r : ring_)
        if (r != std::numeric_limits<int>::max()) outermost = std::max(outermost, r);
    int radius = 0;
    for (;; ++radius) {
        const auto within = static_cast<std::size_t>(
            std::count_if(ring_.begin(), ring_.end(), [&](int r) { return r <= radius; }));
        // The second test ends the loop when even the outermost ring cannot hold the letters.
        // Unreachable tiles are never counted, since their ring is the largest int.
        if (within >= letters || radius >= outermost) break;
    }
    // Whole-number division, each counter on its own: 19 failures and 399 refusals add nothing, 20
    // failures add one ring, 40 failures with 400 refusals add three. The result never passes the
    // outermost reachable ring.
    return std::min(outermost, radius + failures_ / kAttemptsPerRing + refusals_ / kRefusalsPerRing);
}

bool WordHexaContainerCreateLevelPosition::WalkPaths() {
    const std::size_t tiles = template_.tiles.size();
    std::vector<std::vector<std::string>> letters;
    std::size_t total = 0;
    for (const std::string& w : words_) {
        letters.push_back(engine::Utf8::Letters(w));
        total += letters.back().size();
    }
    bool refused = false;
    // Reads `refused` when called, so one exit serves both cases: a search that found no layout
    // counts as a failure, a complete board turned down counts as a refusal.
    auto abandon = [&] {
        ++(refused ? refusals_ : failures_);
        engine::Log::Info(ProgressLine(countCreateBoardSuccess, boardsWanted_));
        return false;
    };
    if (tiles == 0 || total > tiles) return abandon();
    const int radius = Radius(total);
    for (std::size_t t = 0; t < tiles; ++t)
        if (ring_[t] <= radius) wordHexaObjsMakePosition.push_back(static_cast<int>(t));
    ListExtensions::Shuffle(wordHexaObjsMakePosition);

    std::vector<bool> taken(tiles, false);
    std::vector<std::vector<int>> paths(words_.size());
    // Words are laid in a drawn order; the first one laid covers the centre tile, so every board
    // uses it without giving away which answer does.
    std::vector<std::size_t> order(words_.size());
    for (std::size_t w = 0; w < order.size(); ++w) order[w] = w;
    ListExtensions::Shuffle(order);
    long steps = 0;
    auto free = [&](int t) { return ring_[static_cast<std::size_t>(t)] <= radius && !taken[static_cast<std::size_t>(t)]; };
    auto finished = [&] {
        // Paths are indexed by word, not by laying order, so the same layout is recognised however
        // it was drawn. The same tiles walked in another direction make a different board.
        if (std::find(made_.begin(), made_.end(), paths) != made_.end()) {
            refused = true;
            // Spends the step budget: the next candidate tried at any depth makes 3001 and returns
            // false, so the whole attempt unwinds instead of trying close variants of the refused
            // board.
            steps = kStepsPerAttempt;
            return false;
        }
        if (!filter_ || filter_->Empty()) return true;
        std::map<int, std::string> board;
        for (std::size_t w = 0; w < paths.size(); ++w)
            for (std::size_t j = 0; j < paths[w].size(); ++j) board[paths[w][j]] = letters[w][j];
        if (!filter_->FirstTraceable(template_, board, words_)) return true;
        // A board a filtered word can be traced on is dealt afresh, not patched.
        refused = true;
        steps = kStepsPerAttempt;
        return false;
    };
    // Word by word, letter by letter: a word after the first starts beside a tile already taken, so
    // the board stays one piece; each further letter steps to a free neighbour.
    std::function<bool(std::size_t, std::size_t)> place = [&](std::size_t k, std::size_t j) -> bool {
        if (k == order.size()) return finished();
        const std::size_t w = order[k];
        // The first word is accepted only if it covers tile 0; otherwise the search backtracks
        // into it. Later words need no such test, as the centre is already taken by then.
        if (j == letters[w].size()) return (k > 0 || taken[0]) && place(k + 1, 0);
        std::vector<int> candidates;
        if (j > 0) {
            for (const int n : template_.tiles[static_cast<std::size_t>(paths[w].back())].neighbours)
                if (free(n)) candidates.push_back(n);
        } else {
            // The first word may start only on the centre or right beside it, which keeps the
            // centre within easy reach; the test above still decides whether it was covered.
            for (const int t : wordHexaObjsMakePosition) {
                if (!free(t)) continue;
                const auto& around = template_.tiles[static_cast<std::size_t>(t)].neighbours;
                const bool fits = k == 0 ? ring_[static_cast<std::size_t>(t)] <= 1
                                         : std::any_of(around.begin(), around.end(), [&](int n) {
                                               return taken[static_cast<std::size_t>(n)];
                                           });
                if (fits) candidates.push_back(t);
            }
        }
        ListExtensions::Shuffle(candidates);
        for (const int c : candidates) {
            // Counts every tile tried, including those taken back later, so the limit bounds the
            // work of the whole attempt rather than the depth of the search.
            if (++steps > kStepsPerAttempt) return false;
            taken[static_cast<std::size_t>(c)] = true;
            paths[w].push_back(c);
            // On success nothing is undone, so `paths` holds the full layout when the search
            // returns. On failure the tile is released before the next candidate, leaving `taken`
            // and `paths` as they were.
            if (place(k, j + 1)) return true;
            paths[w].pop_back();
            taken[static_cast<std::size_t>(c)] = false;
        }
        return false;
    };
    if (!place(0, 0)) return abandon();
    for (std::size_t w = 0; w < words_.size(); ++w) wordHexasInLevel[words_[w]] = paths[w];
    return true;
}

// Any mismatch refuses the whole layer rather than abandoning the attempt, because a pin is fixed
// and would fail the same way on every call. The ring limit, the word filter and the repeat check
// apply to searched boards only.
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
            // Must come before the neighbour test of the following tile, which uses this index to
            // look up the template, and before AddBoard does the same.
            if (index < 0 || index >= tiles) {
                Refuse(pin + "tile " + std::to_string(index) + " of '" + w + "' is not on the template");
                return false;
            }
            if (!path.empty() && !IsNeighbour(path.back(), index)) {
                Refuse(pin + "tile " + std::to_string(index) + " of '" + w + "' is not a neighbour of the tile before it");
                return false;
            }
            // emplace leaves an existing entry alone, so `at` still names the word that came
            // first. This also catches a path that returns to its own tile: 0, 1, 0 passes the
            // neighbour test but stops here, naming the same word twice.
            if (const auto [at, fresh] = taken.emplace(index, w); !fresh) {
                Refuse(pin + "tile " + std::to_string(index) + " carries letters of '" + at->second + "' and '" + w + "'");
                return false;
            }
            path.push_back(index);
        }
        wordHexasInLevel[w] = std::move(path);
    }
    // The loop above proved that every layer word has a pin; this is the reverse check, for pinned
    // words the layer does not hold.
    for (const auto& [word, indexes] : pinned)
        if (!words.count(word)) {
            Refuse(pin + "'" + word + "' is no word of layer " + std::to_string(layer_));
            return false;
        }
    return true;
}

void WordHexaContainerCreateLevelPosition::AddBoard() {
    LevelPositionCodec::Board board;
    // Goes by words_ and not by the map, whose alphabetical order would lose the layer's word
    // order.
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
    std::vector<std::vector<int>> paths;
    for (const std::string& w : words_) paths.push_back(wordHexasInLevel[w]);
    // Stored in the order of words_, the same layout WalkPaths compares against. Pinned boards are
    // recorded too, so a later search cannot repeat one.
    made_.push_back(std::move(paths));
    // The next board starts again from the tightest radius, whatever extra rings this one needed.
    failures_ = refusals_ = 0;
    ++countCreateBoardSuccess;
    if (countCreateBoardSuccess >= boardsWanted_) {
        jsonData = LevelPositionCodec::WrapBoardTexts(gridCellsData);
        engine::Log::Info("json " + jsonData);
        LoadBoardSuccess = true;
    }
}
