/*
 * Checks the levels' word lists, clue files and position files and gathers what it finds as
 * faults, each with a level, a file and a message. CheckAll runs CheckLevel on each level, then
 * CheckCatalogue over the whole list, printing and counting the faults. CheckLevel stops early
 * when the word file cannot be used; otherwise it checks the texts, sets the level up again from
 * its files and splits the words into layers. Those layers go to both CheckLayers and
 * CheckPositions, which pairs them by index with the decoded boards. CheckCatalogue compares
 * levels with each other: repeated clues, letters per pack and the size of the first levels.
 */
#include "tools/LevelChecker.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "levels/SplitIntoLayers.h"
#include "engine/core/FileReader.h"
#include "levels/WordFilter.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "game/GameManager.h"

namespace {
// Shorter words are guessed by chance; longer ones crowd a layer of 25 letters.
constexpr std::size_t kMinLetters = 3;
// Both bounds are themselves allowed: a word of 3 or 10 letters passes, one of 2 or 11 is a fault.
constexpr std::size_t kMaxLetters = 10;

// Works byte by byte, so lower case fails, and so does any letter outside ASCII, whose UTF-8 bytes
// all lie beyond 'Z'. An empty word passes.
bool OnlyAToZ(const std::string& word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A clue as compared with others: without case and without the white space around it.
std::string ClueKey(const std::string& clue) {
    // Only the ends are trimmed: "  Big cat " has its first character at 2 and its last at 8, so 7
    // characters remain, "BIG CAT". Two spaces between the words would make a different key. A
    // blank clue gives an empty key, which CheckCatalogue skips.
    std::string key = engine::Utf8::ToUpper(clue);
    const auto first = key.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return key.substr(first, key.find_last_not_of(" \t\r\n") - first + 1);
}

// The level's words and clue lines as the checker reads them: line number, word, clue.
struct Line {
    std::size_t number;
    std::string word;
    std::string clue;
};
// Returns no lines when the word file's name is refused or the file does not exist, and reports
// nothing itself, since CheckLevel makes a fault of both. A clue file that cannot be used only
// leaves the clues empty.
std::vector<Line> ReadLines(const LevelData& level) {
    std::vector<Line> out;
    if (!engine::Resources::IsSafeName(level.textAsset.path) || !engine::Resources::Exists(level.textAsset.path)) return out;
    const auto words = LevelData::SplitLines(engine::Resources::LoadText(level.textAsset.path));
    std::vector<std::string> hints;
    if (level.levelHintAsset && level.levelHintAsset->IsSet() && engine::Resources::IsSafeName(level.levelHintAsset->path) &&
        engine::Resources::Exists(level.levelHintAsset->path))
        hints = LevelData::SplitLines(engine::Resources::LoadText(level.levelHintAsset->path));
    // A word and its clue are paired by line number alone, so an empty word line is skipped
    // without moving the later pairs. Words past the end of the clue file get an empty clue.
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!words[i].empty())
            out.push_back({i, engine::Utf8::RemoveWhiteSpace(words[i]), i < hints.size() ? hints[i] : std::string()});
    return out;
}

// Whether `part` can be traced over the tiles of `whole`, forwards or backwards.
bool Inside(const std::string& part, const std::string& whole) {
    // Both sides are folded first, so case does not matter to the comparison.
    const std::string p = engine::Utf8::ToUpper(part), w = engine::Utf8::ToUpper(whole);
    const auto letters = engine::Utf8::Letters(w);
    // Reversed letter by letter, not byte by byte: turning the bytes round would break every
    // letter that takes more than one in UTF-8.
    const std::string backwards = [&] {
        std::string b;
        for (auto it = letters.rbegin(); it != letters.rend(); ++it) b += *it;
        return b;
    }();
    // Equal words do not count, which lets CheckLayers compare a word with itself. "TAR" lies
    // inside "RATIO" because the reversed "OITAR" contains it.
    return p != w && (w.find(p) != std::string::npos || backwards.find(p) != std::string::npos);
}

// Pads to at least four hex digits, as in U+0301, and uses more where needed, as in U+1F600. The
// longest result, eight digits with the prefix and the terminator, takes 11 of the 16 bytes.
std::string CodePoint(char32_t cp) {
    char out[16];
    std::snprintf(out, sizeof out, "U+%04X", static_cast<unsigned>(cp));
    return out;
}
}  // namespace

// Letters of the Latin, Greek and Cyrillic blocks, which the main font or its fallback carry. A tile
// holds one code point, so a combining mark, a joiner, a variation selector or an emoji would stand
// alone on a tile as a box or as nothing; digits, spaces and punctuation are no letters to spell.
bool LevelChecker::IsDrawableLetter(char32_t cp) {
    struct Range {
        char32_t from, to;
    };
    // Both ends belong to a range. The gaps between the Greek ranges hold no letters: U+0387 is
    // punctuation, while U+038B, U+038D and U+03A2 are unassigned.
    static constexpr Range kLetters[] = {
        {U'A', U'Z'}, {U'a', U'z'},
        {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x024F},  // Latin-1 letters (not × ÷), Latin Extended-A/B
        {0x1E00, 0x1EFF},                                      // Latin Extended Additional
        {0x0386, 0x0386}, {0x0388, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03CE},  // Greek
        {0x0400, 0x0481}, {0x048A, 0x04FF},                    // Cyrillic, without its combining marks
    };
    return std::any_of(std::begin(kLetters), std::end(kLetters), [cp](const Range& r) { return cp >= r.from && cp <= r.to; });
}

// Whether positionsDir is given decides where position files come from: that folder on disk, or
// the game's resources when it is empty.
LevelChecker::LevelChecker(const LayerTemplateData& layerTemplate, int boardsPerLayer,
                           std::optional<std::filesystem::path> positionsDir)
    : template_(layerTemplate), boardsPerLayer_(boardsPerLayer), positionsDir_(std::move(positionsDir)) {}

// Gives the name that CheckPositions shows in its faults; ReadPositionFile builds its own path or
// resource name. The two must choose by positionsDir_ in the same way, or a fault would name a
// file that was not the one read.
std::string LevelChecker::PositionFileName(int levelId) const {
    const std::string name = LevelPositionCodec::FileName(levelId);
    if (positionsDir_) return (*positionsDir_ / name).string();
    return std::string(LevelPositionCodec::kFolder).append("/").append(name);
}

// The reason is filled in before anything is tried and stays there on success, so `why` means
// something only when the result is empty.
std::optional<std::string> LevelChecker::ReadPositionFile(int levelId, std::string* why) const {
    *why = "position file is missing";
    if (!positionsDir_) {
        const std::string res = LevelPositionCodec::ResourceName(levelId);
        // Returning here leaves the reason at "missing"; a file that exists but is refused gets
        // its own reason below.
        if (!engine::Resources::Exists(res)) return std::nullopt;
        std::string refusal;
        auto text = engine::Resources::TryLoadText(res, &refusal);
        if (!text) *why = "position file is not read: " + refusal;
        return text;
    }
    // The folder given is the root: a file of it, not a link out of it, read within the bound.
    const std::filesystem::path file = *positionsDir_ / LevelPositionCodec::FileName(levelId);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone does not count as
    // missing and goes on to the Inside test. With the error code passed in, a file system error
    // does not throw.
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) return std::nullopt;
    // Set beforehand for the case where Inside says no: Read is then not called and cannot supply
    // a reason of its own.
    std::string refusal = "a link that leads out of " + positionsDir_->string();
    std::optional<std::string> text;
    if (engine::FileReader::Inside(*positionsDir_, file))
        text = engine::FileReader::Read(file, engine::FileReader::kMaxTextBytes, &refusal);
    if (!text) *why = "position file is not read: " + refusal;
    return text;
}

// Expects the word file to exist under an accepted name, which CheckLevel has made sure of before
// the call. The faults are added to those already in the list.
void LevelChecker::CheckTexts(const LevelData& level, std::vector<Fault>& faults) const {
    const std::string wordsFile = level.textAsset.path + ".txt";
    const std::vector<std::string> wordLines = LevelData::SplitLines(engine::Resources::LoadText(level.textAsset.path));
    std::vector<std::string> hintLines;
    // A level without a clue asset is not turned away: it goes on with no clue lines, so each of
    // its words is reported as having no clue.
    std::string hintFile = "(no clue file)";
    if (level.levelHintAsset && level.levelHintAsset->IsSet()) {
        hintFile = level.levelHintAsset->path + ".txt";
        if (!engine::Resources::Exists(level.levelHintAsset->path)) {
            faults.push_back({level.ID, hintFile, "clue file is missing"});
            // One fault stands for the whole missing file instead of one per word. The word checks
            // below are skipped too, so their faults appear only once the clue file is there.
            return;
        }
        hintLines = LevelData::SplitLines(engine::Resources::LoadText(level.levelHintAsset->path));
    }
    // The test for an empty list has to come before wordLines[0] is read.
    if (level.levelName.empty() || wordLines.empty() || engine::Utf8::RemoveWhiteSpace(wordLines[0]).empty())
        faults.push_back({level.ID, wordsFile, "line 0: the level has no name"});
    const bool english = IsEnglish(level.ID);
    std::map<std::string, std::size_t> firstLine;  // the word, without case -> its first line
    std::map<std::string, std::size_t> clueLine;   // the clue, compared as ClueKey -> its first line
    std::size_t words = 0, clues = 0;
    for (std::size_t i = 1; i < wordLines.size(); ++i) {
        // The line number still advances over an empty line, which keeps the clue on line i with
        // the word on line i.
        if (wordLines[i].empty()) continue;
        ++words;
        const std::string line = "line " + std::to_string(i) + ": ";
        const std::string word = engine::Utf8::RemoveWhiteSpace(wordLines[i]);
        const std::size_t letters = engine::Utf8::Length(word);
        if (letters < kMinLetters || letters > kMaxLetters)
            faults.push_back({level.ID, wordsFile,
                              line + "word " + Quote(word) + " has " + std::to_string(letters) + " letters (" +
                                  std::to_string(kMinLetters) + " to " + std::to_string(kMaxLetters) + " allowed)"});
        const auto cps = engine::Utf8::Decode(word);
        // Only the first bad code point is named, and the A-Z rule is tried only when there is
        // none, so a word gets at most one of these two faults. "É" is a drawable letter and
        // passes the first test, but in an English pack it fails the second.
        if (const auto bad = std::find_if_not(cps.begin(), cps.end(), IsDrawableLetter); bad != cps.end())
            faults.push_back({level.ID, wordsFile,
                              line + "word " + Quote(word) + " has " + CodePoint(*bad) +
                                  ", which is no letter the game's fonts can draw on a tile"});
        else if (english && !OnlyAToZ(word))
            faults.push_back({level.ID, wordsFile, line + "word " + Quote(word) + " has letters outside A-Z in an English pack"});
        const std::string folded = engine::Utf8::ToUpper(word);
        if (auto [it, fresh] = firstLine.emplace(folded, i); !fresh)
            faults.push_back({level.ID, wordsFile,
                              line + "word " + Quote(word) + " is also on line " + std::to_string(it->second) +
                                  "; finding it once would mark both and the level could not be won"});
        const std::string clue = i < hintLines.size() ? hintLines[i] : std::string();
        // A clue of white space counts as none. The word is left out of `clues`, so the total
        // below falls short as well, and the comparisons that need a clue are skipped.
        if (engine::Utf8::RemoveWhiteSpace(clue).empty()) {
            faults.push_back({level.ID, hintFile, line + "word " + Quote(word) + " has no clue line"});
            continue;
        }
        ++clues;
        if (auto [it, fresh] = clueLine.emplace(ClueKey(clue), i); !fresh)
            faults.push_back({level.ID, hintFile,
                              line + "the clue of " + Quote(word) + " is also the clue on line " + std::to_string(it->second)});
        // An empty word would be found in every clue, hence the first test. The search is for a
        // substring, so "CAT" is also found in "Scatter".
        if (!folded.empty() && engine::Utf8::ToUpper(clue).find(folded) != std::string::npos)
            faults.push_back({level.ID, hintFile, line + "the clue gives its answer " + Quote(word) + " away"});
    }
    if (words == 0) faults.push_back({level.ID, wordsFile, "the level has no words; it could never be won"});
    if (clues < words)
        faults.push_back({level.ID, hintFile,
                          "the level has " + std::to_string(clues) + " clues for " + std::to_string(words) + " words"});
    // The other direction of the pairing: clues beyond the last word line, or beside an empty one,
    // which the loop over the words does not reach.
    for (std::size_t i = 1; i < hintLines.size(); ++i) {
        const bool wordHere = i < wordLines.size() && !wordLines[i].empty();
        if (!wordHere && !engine::Utf8::RemoveWhiteSpace(hintLines[i]).empty())
            faults.push_back({level.ID, hintFile, "line " + std::to_string(i) + ": clue line has no word"});
    }
}

// Goes down through layers, boards, words and cells. A part that cannot be decoded, or whose count
// rules out pairing, is reported and left, and the check goes on with the next part beside it.
// `layers` must be the split of this level's words in their order, since everything is matched by
// index.
void LevelChecker::CheckPositions(const LevelData& level, const std::vector<std::vector<std::string>>& layers,
                                  std::vector<Fault>& faults) const {
    const std::string file = PositionFileName(level.ID);
    std::string unread;
    const auto text = ReadPositionFile(level.ID, &unread);
    if (!text) {
        faults.push_back({level.ID, file, unread});
        return;
    }
    auto fault = [&](std::string message) { faults.push_back({level.ID, file, std::move(message)}); };
    using Codec = LevelPositionCodec;
    // Shared by all the decoding steps below and read only right after one of them has failed.
    Codec::Error why;
    const auto decodedLayers = Codec::LayerTexts(*text, &why);
    if (!decodedLayers) {
        fault("not a position file: " + why.ToString());
        return;
    }
    const std::vector<std::string>& layerTexts = *decodedLayers;
    // A wrong number of layers does not end the check: the loop below compares as many as both
    // sides have.
    if (layerTexts.size() != layers.size())
        fault("holds " + std::to_string(layerTexts.size()) + " layers, the level's words make " +
              std::to_string(layers.size()));
    std::map<std::pair<int, int>, const LayerTemplateData::Tile*> byCell;
    // The pointers lead into template_.tiles, so they hold only as long as that list is unchanged.
    for (const auto& t : template_.tiles) byCell[{t.x, t.y}] = &t;

    for (std::size_t li = 0; li < std::min(layerTexts.size(), layers.size()); ++li) {
        const std::string where = "layer " + std::to_string(li);
        const auto& words = layers[li];
        // Each step down copies the position above it and adds its own index, first layer, then
        // board, then word, so that the codec is told which piece of the file it is decoding.
        Codec::Where layerAt;
        layerAt.layer = static_cast<int>(li);
        const auto decodedBoards = Codec::BoardTexts(layerTexts[li], layerAt, &why);
        if (!decodedBoards) {
            fault(why.ToString());
            continue;
        }
        const std::vector<std::string>& boards = *decodedBoards;
        // Reported only; the boards that are there are still checked.
        if (static_cast<int>(boards.size()) != boardsPerLayer_)
            fault(where + ": holds " + std::to_string(boards.size()) + " boards, " + std::to_string(boardsPerLayer_) +
                  " expected");
        for (std::size_t bi = 0; bi < boards.size(); ++bi) {
            const std::string bwhere = where + " board " + std::to_string(bi);
            Codec::Where boardAt = layerAt;
            boardAt.board = static_cast<int>(bi);
            const auto decodedWords = Codec::WordTexts(boards[bi], boardAt, &why);
            if (!decodedWords) {
                fault(why.ToString());
                continue;
            }
            const std::vector<std::string>& wordTexts = *decodedWords;
            if (wordTexts.size() != words.size()) {
                fault(bwhere + ": lists " + std::to_string(wordTexts.size()) + " words, the layer has " +
                      std::to_string(words.size()));
                // Words and texts are paired by index, so with unequal counts each later
                // comparison could be against the wrong word. The rest of the board's checks are
                // skipped too.
                continue;
            }
            // Both collections start empty for each board and are shared by its words, which is
            // how two words on the same tile are noticed.
            std::set<std::pair<int, int>> used;
            std::map<int, std::string> letterOn;  // template tile -> letter, of the cells that lie on one
            for (std::size_t wi = 0; wi < words.size(); ++wi) {
                const std::string& word = words[wi];
                const std::string wwhere = bwhere + " word " + Quote(word);
                Codec::Where wordAt = boardAt;
                wordAt.word = static_cast<int>(wi);
                const auto decodedCells = Codec::DecodeWord(wordTexts[wi], wordAt, &why);
                if (!decodedCells) {
                    fault(why.ToString() + " (" + Quote(word) + ")");
                    continue;
                }
                const Codec::Word& cells = *decodedCells;
                const auto letters = engine::Utf8::Letters(word);
                if (cells.size() != letters.size()) {
                    fault(wwhere + ": has " + std::to_string(cells.size()) + " cells for " +
                          std::to_string(letters.size()) + " letters");
                    // Letters and cells are compared one to one below, so the counts must agree
                    // before the loop indexes `letters`.
                    continue;
                }
                const LayerTemplateData::Tile* previous = nullptr;
                for (std::size_t j = 0; j < cells.size(); ++j) {
                    const WordHexaCell& c = cells[j];
                    const std::string cwhere = wwhere + " letter " + std::to_string(j);
                    // The comparison is exact, case included. Leaving the loop gives up only the
                    // rest of this word: the cells accepted before it stay in `used` and
                    // `letterOn` and count in the board's later checks.
                    if (c.letter != letters[j] || c.keyWord != word) {
                        fault(cwhere + ": cell holds " + Quote(c.letter) + " of " + Quote(c.keyWord));
                        break;
                    }
                    const auto it = byCell.find({c.x, c.y});
                    if (it == byCell.end()) {
                        fault(cwhere + ": (" + std::to_string(c.x) + "," + std::to_string(c.y) + ") is no tile of the template");
                        break;
                    }
                    const LayerTemplateData::Tile* tile = it->second;
                    // The tile is found by its coordinates, and the stored position is only
                    // compared with it. After a mismatch the checks go on with the tile found.
                    if (c.letterPosition != tile->index)
                        fault(cwhere + ": letterPosition " + std::to_string(c.letterPosition) + " but the tile is entry " +
                              std::to_string(tile->index));
                    if (!used.insert({c.x, c.y}).second)
                        fault(cwhere + ": tile (" + std::to_string(c.x) + "," + std::to_string(c.y) + ") already carries a letter");
                    // Where two cells share a tile the later letter replaces the earlier, so the
                    // map holds one letter per tile.
                    letterOn[tile->index] = c.letter;
                    // The first letter has nothing before it. From the second on, each tile must
                    // be listed among the neighbours of the one before, or a finger could not
                    // trace the word in one stroke.
                    if (previous) {
                        const auto& n = previous->neighbours;
                        if (std::find(n.begin(), n.end(), tile->index) == n.end())
                            fault(cwhere + ": not a neighbour of the letter before it");
                    }
                    previous = tile;
                }
            }
            // With no cell accepted there is nothing to trace, and the flood fill further down
            // could not take its first tile from letterOn.begin().
            if (letterOn.empty()) continue;
            // A filter set on the checker takes the place of the built-in one.
            const WordFilter& filter = filter_ ? *filter_ : WordFilter::Offensive();
            if (const auto word = filter.FirstTraceable(template_, letterOn, words))
                fault(bwhere + ": the offensive word " + Quote(*word) + " can be traced on it");
            // The remaining tests are for the first board of each layer; the others may leave the
            // centre empty or fall into pieces.
            if (bi != 0) continue;
            // The deal every player sees first: one piece, over the centre tile.
            if (!letterOn.count(0)) fault(bwhere + ": leaves the centre tile empty");
            // A flood fill from the lowest tile index that carries a letter. `reached` also marks
            // what has been queued, so no tile is queued twice and the loop ends. With tiles 0, 1,
            // 2 joined and 7, 8 joined apart from them, it reaches 3 of 5 and the fault says that
            // 2 are cut off.
            std::set<int> reached{letterOn.begin()->first};
            for (std::vector<int> queue{letterOn.begin()->first}; !queue.empty();) {
                const int t = queue.back();
                queue.pop_back();
                // Uses the tile's index as its place in template_.tiles, so the template must list
                // its tiles in index order without gaps.
                for (const int n : template_.tiles[static_cast<std::size_t>(t)].neighbours)
                    if (letterOn.count(n) && reached.insert(n).second) queue.push_back(n);
            }
            if (reached.size() < letterOn.size())
                fault(bwhere + ": falls apart into pieces; " + std::to_string(letterOn.size() - reached.size()) +
                      " of its " + std::to_string(letterOn.size()) + " tiles are cut off from the first");
        }
    }
}

// Compares words within one layer only, because those are the ones that share a board.
void LevelChecker::CheckLayers(const LevelData& level, const std::vector<std::vector<std::string>>& layers,
                               std::vector<Fault>& faults) const {
    const std::string file = level.WordFileName();
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const auto& words = layers[li];
        const std::string where = "layer " + std::to_string(li);
        if (words.size() == 1)
            faults.push_back({level.ID, file, where + " holds the single word " + Quote(words[0]) +
                                                  ", which its clue alone gives away on a board of its own"});
        // Takes each pair in both orders, since Inside asks only whether the first lies in the
        // second.
        for (const std::string& part : words)
            for (const std::string& whole : words)
                if (Inside(part, whole))
                    faults.push_back({level.ID, file, where + ": " + Quote(part) + " lies inside " + Quote(whole) +
                                                          ", so tracing it takes the other's tiles"});
    }
}

// Ids count from 1, hence the subtraction: with packs of 20, level 20 would be in pack 0 and level
// 21 in pack 1. A pack that is not in packs_ counts as not English, so the A-Z rule is not applied
// to its words.
bool LevelChecker::IsEnglish(int levelId) const {
    const int pack = (levelId - 1) / GameManager::MAX_LEVEL_IN_PACK;
    for (const PackData& p : packs_)
        if (p.index == pack) return p.language == "en";
    return false;
}

std::vector<LevelChecker::Fault> LevelChecker::CheckLevel(const LevelData& catalogued) const {
    std::vector<Fault> faults;
    // Comes before the path is used for anything else, even for asking whether the file exists.
    if (!engine::Resources::IsSafeName(catalogued.textAsset.path)) {
        faults.push_back({catalogued.ID, catalogued.WordFileName(), "the file name is refused: it would leave the data folder"});
        return faults;
    }
    // Ends the check here because CheckTexts loads the file without asking again.
    if (!engine::Resources::Exists(catalogued.textAsset.path)) {
        faults.push_back({catalogued.ID, catalogued.textAsset.path + ".txt", "word-list file is missing"});
        return faults;
    }
    CheckTexts(catalogued, faults);
    LevelData level = catalogued;  // read the files afresh, whatever the game has loaded
    // Done on the copy, before SetUp, so that words loaded earlier cannot mix with those read now.
    level.wordsInLevel.clear();
    level.SetUp();
    std::vector<std::string> words;
    for (const WordData& w : level.wordsInLevel) words.push_back(w.word);
    std::vector<std::vector<std::string>> layers;
    // The split gives indices into `words`; they are turned into the words themselves here, in the
    // same order, for the two checks below.
    for (const auto& layer : levels::SplitIntoLayers(words)) {
        layers.emplace_back();
        for (std::size_t i : layer) layers.back().push_back(words[i]);
    }
    CheckLayers(level, layers, faults);
    CheckPositions(level, layers, faults);
    return faults;
}

// Works on the list as a whole, so its result depends on which levels are passed: the pack and
// first-level rules apply only to packs that the list fills.
std::vector<LevelChecker::Fault> LevelChecker::CheckCatalogue(const std::vector<LevelData>& levels) const {
    std::vector<Fault> faults;
    // A clue used twice cannot tell its answers apart for a player who has met both.
    std::map<std::string, std::pair<int, std::size_t>> firstUse;  // ClueKey -> level, line
    std::map<int, std::vector<Line>> lines;
    for (const LevelData& level : levels) {
        // Read once and kept by level id, because the letter counts and the first-level rule below
        // use the same lines.
        lines[level.ID] = ReadLines(level);
        const std::string hintFile =
            level.levelHintAsset && level.levelHintAsset->IsSet() ? level.levelHintAsset->path + ".txt" : "(no clue file)";
        std::set<std::string> inThisLevel;  // a repeat inside the level is CheckLevel's
        for (const Line& l : lines[level.ID]) {
            const std::string key = ClueKey(l.clue);
            // An empty clue is skipped, or all words without one would count as sharing it. A
            // repeat within the level is passed over here.
            if (key.empty() || !inThisLevel.insert(key).second) continue;
            // The first level in list order keeps the entry, so a clue used by three levels gives
            // two faults, both naming the first.
            const auto [it, fresh] = firstUse.emplace(key, std::make_pair(level.ID, l.number));
            if (!fresh)
                faults.push_back({level.ID, hintFile,
                                  "line " + std::to_string(l.number) + ": the clue of " + Quote(l.word) +
                                      " is also level " + std::to_string(it->second.first) + "'s clue on line " +
                                      std::to_string(it->second.second)});
        }
    }

    // The curve: letters per level, averaged over each pack the levels fill.
    const int perPack = GameManager::MAX_LEVEL_IN_PACK;
    std::map<int, std::pair<std::size_t, int>> packs;  // pack -> letters, levels
    for (const LevelData& level : levels) {
        std::size_t letters = 0;
        for (const Line& l : lines[level.ID]) letters += engine::Utf8::Length(l.word);
        // operator[] starts a new pack at zero letters and zero levels, and the references change
        // the stored pair directly.
        auto& [sum, count] = packs[(level.ID - 1) / perPack];
        sum += letters;
        ++count;
    }
    const std::string catalogue = "levels/catalogue.json";
    // To be called only for a pack that `full` has confirmed: for any other, operator[] would add
    // an empty entry and the division would be by zero.
    auto mean = [&](int pack) { return static_cast<double>(packs[pack].first) / packs[pack].second; };
    auto full = [&](int pack) { return packs.count(pack) && packs[pack].second == perPack; };
    for (const auto& [pack, totals] : packs) {
        // Both packs must be complete, since the average of a part-filled one says little about
        // the curve. With ids from 1, pack 0 has no pack before it and is not compared.
        if (!full(pack) || !full(pack - 1)) continue;
        char figures[96];
        std::snprintf(figures, sizeof figures, "%.1f letters per level after %.1f", mean(pack), mean(pack - 1));
        // The fault is filed under the pack's first level. Packs count from 0 here and from 1 in
        // the message: with 20 levels to a pack, pack 1 begins at level 21 and is called pack 2.
        const int first = pack * perPack + 1;
        // An equal average passes. The allowed rise is a share of the previous average: if
        // kMostRisePerPack were 0.25, a pack after one of 40 letters could have up to 50.
        if (mean(pack) < mean(pack - 1))
            faults.push_back({first, catalogue, "pack " + std::to_string(pack + 1) + " falls back: " + figures});
        else if (mean(pack) > mean(pack - 1) * (1 + kMostRisePerPack))
            faults.push_back({first, catalogue, "pack " + std::to_string(pack + 1) + " climbs too steeply: " + figures});
    }
    // A new player's first levels: one small board each.
    if (full(0))
        for (const LevelData& level : levels) {
            // Goes by id and not by place in the list, so the order of `levels` does not matter.
            if (level.ID > kSmallFirstLevels) continue;
            const auto& ls = lines[level.ID];
            std::vector<std::string> words;
            for (const Line& l : ls) words.push_back(l.word);
            const bool fewWords = ls.size() >= kFirstLevelsFewestWords && ls.size() <= kFirstLevelsMostWords;
            const bool shortWords = std::all_of(ls.begin(), ls.end(), [](const Line& l) {
                return engine::Utf8::Length(l.word) <= kFirstLevelsMostLetters;
            });
            // Too few or too many words, a word that is too long and a split into several layers
            // all give this one fault. Its closing figure is only the number of words, which may
            // itself be within the limits.
            if (!fewWords || !shortWords || levels::SplitIntoLayers(words).size() != 1)
                faults.push_back({level.ID, level.WordFileName(),
                                  "a first level should be one board of " + std::to_string(kFirstLevelsFewestWords) +
                                      " to " + std::to_string(kFirstLevelsMostWords) + " words of at most " +
                                      std::to_string(kFirstLevelsMostLetters) + " letters; it has " +
                                      std::to_string(ls.size()) + " words"});
        }
    return faults;
}

// Returns the number of faults printed, 0 when there are none. The closing line is written in
// either case.
int LevelChecker::CheckAll(const std::vector<LevelData>& levels, std::ostream& out) const {
    int total = 0;
    // Printing and counting happen together, so the total agrees with the lines written.
    auto print = [&](const Fault& f) {
        out << "level " << f.level << " (" << f.file << "): " << f.message << "\n";
        ++total;
    };
    for (const auto& level : levels)
        for (const auto& f : CheckLevel(level)) print(f);
    for (const auto& f : CheckCatalogue(levels)) print(f);
    out << levels.size() << " levels checked, " << total << " faults\n";
    return total;
}
