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
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "game/GameManager.h"

namespace {
// Shorter words are guessed by chance; longer ones crowd a layer of 25 letters.
constexpr std::size_t kMinLetters = 3;
constexpr std::size_t kMaxLetters = 10;

bool OnlyAToZ(const std::string& word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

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
    static constexpr Range kLetters[] = {
        {U'A', U'Z'}, {U'a', U'z'},
        {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x024F},  // Latin-1 letters (not × ÷), Latin Extended-A/B
        {0x1E00, 0x1EFF},                                      // Latin Extended Additional
        {0x0386, 0x0386}, {0x0388, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03CE},  // Greek
        {0x0400, 0x0481}, {0x048A, 0x04FF},                    // Cyrillic, without its combining marks
    };
    return std::any_of(std::begin(kLetters), std::end(kLetters), [cp](const Range& r) { return cp >= r.from && cp <= r.to; });
}

LevelChecker::LevelChecker(const LayerTemplateData& layerTemplate, int boardsPerLayer,
                           std::optional<std::filesystem::path> positionsDir)
    : template_(layerTemplate), boardsPerLayer_(boardsPerLayer), positionsDir_(std::move(positionsDir)) {}

std::string LevelChecker::PositionFileName(int levelId) const {
    const std::string name = LevelPositionCodec::FileName(levelId);
    if (positionsDir_) return (*positionsDir_ / name).string();
    return std::string(LevelPositionCodec::kFolder).append("/").append(name);
}

std::optional<std::string> LevelChecker::ReadPositionFile(int levelId, std::string* why) const {
    *why = "position file is missing";
    if (!positionsDir_) {
        const std::string res = LevelPositionCodec::ResourceName(levelId);
        if (!engine::Resources::Exists(res)) return std::nullopt;
        std::string refusal;
        auto text = engine::Resources::TryLoadText(res, &refusal);
        if (!text) *why = "position file is not read: " + refusal;
        return text;
    }
    // The folder given is the root: a file of it, not a link out of it, read within the bound.
    const std::filesystem::path file = *positionsDir_ / LevelPositionCodec::FileName(levelId);
    std::error_code ec;
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) return std::nullopt;
    std::string refusal = "a link that leads out of " + positionsDir_->string();
    std::optional<std::string> text;
    if (engine::FileReader::Inside(*positionsDir_, file))
        text = engine::FileReader::Read(file, engine::FileReader::kMaxTextBytes, &refusal);
    if (!text) *why = "position file is not read: " + refusal;
    return text;
}

void LevelChecker::CheckTexts(const LevelData& level, std::vector<Fault>& faults) const {
    const std::string wordsFile = level.textAsset.path + ".txt";
    const std::vector<std::string> wordLines = LevelData::SplitLines(engine::Resources::LoadText(level.textAsset.path));
    std::vector<std::string> hintLines;
    std::string hintFile = "(no clue file)";
    if (level.levelHintAsset && level.levelHintAsset->IsSet()) {
        hintFile = level.levelHintAsset->path + ".txt";
        if (!engine::Resources::Exists(level.levelHintAsset->path)) {
            faults.push_back({level.ID, hintFile, "clue file is missing"});
            return;
        }
        hintLines = LevelData::SplitLines(engine::Resources::LoadText(level.levelHintAsset->path));
    }
    if (level.levelName.empty() || wordLines.empty() || engine::Utf8::RemoveWhiteSpace(wordLines[0]).empty())
        faults.push_back({level.ID, wordsFile, "line 0: the level has no name"});
    const bool english = IsEnglish(level.ID);
    std::map<std::string, std::size_t> firstLine;  // the word, without case -> its first line
    std::size_t words = 0, clues = 0;
    for (std::size_t i = 1; i < wordLines.size(); ++i) {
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
        if (engine::Utf8::RemoveWhiteSpace(clue).empty()) {
            faults.push_back({level.ID, hintFile, line + "word " + Quote(word) + " has no clue line"});
            continue;
        }
        ++clues;
        if (!folded.empty() && engine::Utf8::ToUpper(clue).find(folded) != std::string::npos)
            faults.push_back({level.ID, hintFile, line + "the clue gives its answer " + Quote(word) + " away"});
    }
    if (words == 0) faults.push_back({level.ID, wordsFile, "the level has no words; it could never be won"});
    if (clues < words)
        faults.push_back({level.ID, hintFile,
                          "the level has " + std::to_string(clues) + " clues for " + std::to_string(words) + " words"});
    for (std::size_t i = 1; i < hintLines.size(); ++i) {
        const bool wordHere = i < wordLines.size() && !wordLines[i].empty();
        if (!wordHere && !engine::Utf8::RemoveWhiteSpace(hintLines[i]).empty())
            faults.push_back({level.ID, hintFile, "line " + std::to_string(i) + ": clue line has no word"});
    }
}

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
    Codec::Error why;
    const auto decodedLayers = Codec::LayerTexts(*text, &why);
    if (!decodedLayers) {
        fault("not a position file: " + why.ToString());
        return;
    }
    const std::vector<std::string>& layerTexts = *decodedLayers;
    if (layerTexts.size() != layers.size())
        fault("holds " + std::to_string(layerTexts.size()) + " layers, the level's words make " +
              std::to_string(layers.size()));
    std::map<std::pair<int, int>, const LayerTemplateData::Tile*> byCell;
    for (const auto& t : template_.tiles) byCell[{t.x, t.y}] = &t;

    for (std::size_t li = 0; li < std::min(layerTexts.size(), layers.size()); ++li) {
        const std::string where = "layer " + std::to_string(li);
        const auto& words = layers[li];
        Codec::Where layerAt;
        layerAt.layer = static_cast<int>(li);
        const auto decodedBoards = Codec::BoardTexts(layerTexts[li], layerAt, &why);
        if (!decodedBoards) {
            fault(why.ToString());
            continue;
        }
        const std::vector<std::string>& boards = *decodedBoards;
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
                continue;
            }
            std::set<std::pair<int, int>> used;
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
                    continue;
                }
                const LayerTemplateData::Tile* previous = nullptr;
                for (std::size_t j = 0; j < cells.size(); ++j) {
                    const WordHexaCell& c = cells[j];
                    const std::string cwhere = wwhere + " letter " + std::to_string(j);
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
                    if (c.letterPosition != tile->index)
                        fault(cwhere + ": letterPosition " + std::to_string(c.letterPosition) + " but the tile is entry " +
                              std::to_string(tile->index));
                    if (!used.insert({c.x, c.y}).second)
                        fault(cwhere + ": tile (" + std::to_string(c.x) + "," + std::to_string(c.y) + ") already carries a letter");
                    if (previous) {
                        const auto& n = previous->neighbours;
                        if (std::find(n.begin(), n.end(), tile->index) == n.end())
                            fault(cwhere + ": not a neighbour of the letter before it");
                    }
                    previous = tile;
                }
            }
        }
    }
}

bool LevelChecker::IsEnglish(int levelId) const {
    const int pack = (levelId - 1) / GameManager::MAX_LEVEL_IN_PACK;
    for (const PackData& p : packs_)
        if (p.index == pack) return p.language == "en";
    return false;
}

std::vector<LevelChecker::Fault> LevelChecker::CheckLevel(const LevelData& catalogued) const {
    std::vector<Fault> faults;
    if (!engine::Resources::IsSafeName(catalogued.textAsset.path)) {
        faults.push_back({catalogued.ID, catalogued.WordFileName(), "the file name is refused: it would leave the data folder"});
        return faults;
    }
    if (!engine::Resources::Exists(catalogued.textAsset.path)) {
        faults.push_back({catalogued.ID, catalogued.textAsset.path + ".txt", "word-list file is missing"});
        return faults;
    }
    CheckTexts(catalogued, faults);
    LevelData level = catalogued;  // read the files afresh, whatever the game has loaded
    level.wordsInLevel.clear();
    level.SetUp();
    std::vector<std::string> words;
    for (const WordData& w : level.wordsInLevel) words.push_back(w.word);
    std::vector<std::vector<std::string>> layers;
    for (const auto& layer : levels::SplitIntoLayers(words)) {
        layers.emplace_back();
        for (std::size_t i : layer) layers.back().push_back(words[i]);
    }
    CheckPositions(level, layers, faults);
    return faults;
}

int LevelChecker::CheckAll(const std::vector<LevelData>& levels, std::ostream& out) const {
    int total = 0;
    for (const auto& level : levels) {
        for (const auto& f : CheckLevel(level)) {
            out << "level " << f.level << " (" << f.file << "): " << f.message << "\n";
            ++total;
        }
    }
    out << levels.size() << " levels checked, " << total << " faults\n";
    return total;
}
