/*
 * Feeds LevelChecker small levels written to a temporary assets folder and looks for the expected
 * fault texts in what it reports. A sound level is built first: LayOut traces its words over the
 * real board template, and the fixture turns that into word, clue and position files. The tests
 * then damage one part of that data, write it with WriteLevel and only afterwards run the checker,
 * which finds the files through the resource root set in SetUp. The later tests cover the letters
 * the fonts can draw, absent files, the summary line, offensive words and the rules that compare
 * levels across a whole catalogue.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "levels/WordFilter.h"
#include "tools/LevelChecker.h"
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

namespace {
// Boards built for each layer and also the number the checker is told to expect. The expected
// messages spell it out ("holds 2 boards, 3 expected", "layer 1 board 2"), so a new value means
// changing those texts too.
constexpr int kBoards = 3;

// A file that cannot be opened gives an empty string rather than an error.
std::string Slurp(const fs::path& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lays each word on a path of untaken neighbouring tiles (depth-first), all words of a board on
// distinct tiles; `start` varies the boards.
std::vector<std::vector<WordHexaCell>> LayOut(const LayerTemplateData& t, const std::vector<std::string>& words, int start) {
    // Shared by all words of the board, so a later word has to go round the tiles of the earlier
    // ones.
    std::set<int> taken;
    std::vector<std::vector<WordHexaCell>> out;
    for (const auto& w : words) {
        const auto letters = engine::Utf8::Letters(w);
        std::vector<int> path;
        // Tries to carry the current word on from `tile`. On success it leaves the whole path in
        // `path` and its tiles in `taken`; on failure it undoes both, so the next attempt sees the
        // board as it was. It is a std::function because a lambda cannot call itself by name while
        // its own type is still being deduced.
        std::function<bool(int)> walk = [&](int tile) {
            if (taken.count(tile)) return false;
            taken.insert(tile);
            path.push_back(tile);
            if (path.size() == letters.size()) return true;
            for (int n : t.tiles[static_cast<std::size_t>(tile)].neighbours)
                if (walk(n)) return true;
            // Reached when no neighbour can finish the word: the tile is given back, since another
            // route or a later word may need it.
            taken.erase(tile);
            path.pop_back();
            return false;
        };
        // Every tile is tried as the first one, beginning at `start` and wrapping round. With
        // start 1 the order is 1, 2, ... up to the last tile, then 0. Board 0 therefore tries its
        // first word on tile 0, the centre.
        for (std::size_t k = 0; k < t.tiles.size(); ++k)
            if (walk(static_cast<int>((k + static_cast<std::size_t>(start)) % t.tiles.size()))) break;
        std::vector<WordHexaCell> cells;
        // path[j] carries letter j, so the cells keep the order of the word. A word that found no
        // path would give an empty list here, which still holds its place in the board.
        for (std::size_t j = 0; j < path.size(); ++j) {
            const auto& tile = t.tiles[static_cast<std::size_t>(path[j])];
            cells.push_back({tile.x, tile.y, letters[j], w, tile.index});
        }
        out.push_back(cells);
    }
    return out;
}

using Boards = LevelPositionCodec::Layer;  // board -> word -> cells
using Layers = LevelPositionCodec::Level;

// Owns a throwaway assets folder with one level of ten words on two layers. Tests take a copy from
// GoodLayers, change it or the texts from Words and Hints, write all three with WriteLevel and
// read the checker's findings as plain strings from Check.
class LevelCheckerTest : public ::testing::Test {
protected:
    fs::path root;
    LayerTemplateData tmpl;
    // Two layers: 25 letters, then 23.
    std::vector<std::string> layer0{"APPLE", "BREAD", "CHAIR", "DANCE", "EAGLE"};
    // 3 + 4 * 5 = 23 letters. FIG comes first and is the only three-letter word, which several
    // broken cases rely on when they index word 0 of layer 1.
    std::vector<std::string> layer1{"FIG", "HONEY", "IGLOO", "JELLY", "KAYAK"};

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The process id keeps test processes that run at the same time out of each other's
        // folders; leftovers under the same name are cleared before use.
        root = fs::temp_directory_path() / ("velmora-check-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        fs::create_directories(root / "LevelPosition");
        // The template is read by its full path from the shipped assets, because the resource root
        // is about to point at the temporary folder, which has no template.
        auto parsed = LayerTemplateData::Parse(Slurp(fs::path(VELMORA_SOURCE_ASSETS) / "board" / "layer_template.json"));
        ASSERT_TRUE(parsed);
        tmpl = *parsed;
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        // The root and the console switch are set through static calls and outlast the fixture, so
        // both are put back for the tests that follow in the same process.
        engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
        engine::Log::SetConsoleEnabled(true);
    }

    // Builds a fresh copy on each call, indexed layer, board, word, letter. The board number is
    // passed as the start tile, which is what makes the three boards of a layer differ.
    Layers GoodLayers() const {
        Layers layers;
        for (const auto* words : {&layer0, &layer1}) {
            Boards boards;
            for (int b = 0; b < kBoards; ++b) boards.push_back(LayOut(tmpl, *words, b));
            layers.push_back(boards);
        }
        return layers;
    }
    // Writes the files of level 1 and returns the level that points at them. Null `layers` leaves
    // the position file alone, whether absent or put there by the test. Each stream is a temporary
    // that closes at the end of its statement, so the contents are on disk before the checker
    // reads them.
    LevelData WriteLevel(const std::string& wordsText, const std::string& hintsText, const Layers* layers) {
        std::ofstream(root / "levels" / "1.txt") << wordsText;
        std::ofstream(root / "levels" / "1_hint.txt") << hintsText;
        if (layers) std::ofstream(root / "LevelPosition" / "1_Position.json") << LevelPositionCodec::Encode(*layers);
        LevelData level;
        level.ID = 1;
        level.levelName = "Kitchen";
        level.textAsset = TextAsset::FromPath("levels/1");
        level.levelHintAsset = TextAsset::FromPath("levels/1_hint");
        return level;
    }
    // Replaces the first occurrence only. `from` has to be in the text: otherwise find gives npos
    // and replace throws std::out_of_range.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    }
    // Lays word `word` of the board (by default the one on the centre tile) again, on a path of
    // tiles `allowed` takes that no other word of the board holds.
    void Relay(std::vector<std::vector<WordHexaCell>>& board, const std::function<bool(int)>& allowed,
               std::optional<std::size_t> word = std::nullopt) const {
        // Without a given word, the one with a cell on tile 0 is moved. If no word covers the
        // centre, the assertion below ends the helper, but not the test that called it.
        if (!word)
            for (std::size_t w = 0; w < board.size(); ++w)
                for (const auto& c : board[w])
                    if (c.letterPosition == 0) word = w;
        ASSERT_TRUE(word);
        std::set<int> taken;
        // The word's own tiles are left out of `taken`, so the new path may use some of them
        // again.
        for (std::size_t w = 0; w < board.size(); ++w)
            if (w != *word)
                for (const auto& c : board[w]) taken.insert(c.letterPosition);
        auto& cells = board[*word];
        std::vector<int> path;
        // The same search as in LayOut with the extra condition `allowed`. Tile numbers index
        // tmpl.tiles while `taken` was filled from letterPosition, so both must number the tiles
        // alike.
        std::function<bool(int)> walk = [&](int tile) {
            if (taken.count(tile) || !allowed(tile)) return false;
            taken.insert(tile);
            path.push_back(tile);
            if (path.size() == cells.size()) return true;
            for (int n : tmpl.tiles[static_cast<std::size_t>(tile)].neighbours)
                if (walk(n)) return true;
            taken.erase(tile);
            path.pop_back();
            return false;
        };
        bool laid = false;
        for (std::size_t t = 0; t < tmpl.tiles.size() && !laid; ++t) laid = walk(static_cast<int>(t));
        ASSERT_TRUE(laid);
        // Only the place of each cell changes; its letter and key word stay, so the move itself
        // brings in no wrong letter.
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const auto& tile = tmpl.tiles[static_cast<std::size_t>(path[j])];
            cells[j].x = tile.x;
            cells[j].y = tile.y;
            cells[j].letterPosition = tile.index;
        }
    }
    std::string Words() const { return "Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nFIG\nHONEY\nIGLOO\nJELLY\nKAYAK\n"; }
    std::string Hints() const { return "Kitchen\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\n"; }
    // Runs the checker on one level and returns each finding as "file: message". The language goes
    // in through a single pack and decides, for example, whether letters outside A-Z are refused.
    // Without a filter a default-built one is set, so a test only meets offensive words it lists
    // itself.
    std::vector<std::string> Check(const LevelData& level, const std::string& language = "en",
                                   const WordFilter* filter = nullptr) const {
        std::vector<std::string> messages;
        LevelChecker checker(tmpl, kBoards);
        const WordFilter none;
        checker.SetWordFilter(filter ? filter : &none);
        PackData pack;
        pack.language = language;
        checker.SetPacks({pack});
        for (const auto& f : checker.CheckLevel(level)) messages.push_back(f.file + ": " + f.message);
        return messages;
    }
};

// Looks for a part of a line, so tests can name the telling piece of a message and ignore the file
// name and other faults.
bool AnyContains(const std::vector<std::string>& lines, const std::string& needle) {
    for (const auto& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(LevelCheckerTest, AGoodLevelHasNoFault) {
    const Layers layers = GoodLayers();
    const auto faults = Check(WriteLevel(Words(), Hints(), &layers));
    // The message is only evaluated when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// Each case damages a fresh good level in one way and names the fault that must appear. Other
// faults may come with it: a case that changes only the words leaves the old position file behind,
// which then no longer fits them.
TEST_F(LevelCheckerTest, EachBrokenFixtureIsNamed) {
    struct Case {
        const char* name;
        std::function<void(Layers&, std::string& words, std::string& hints)> breakIt;
        const char* expected;
    };
    // Indices read layer, board, word, letter: l[0][0][1][0] is the B of BREAD on the first board
    // of layer 0.
    const Case cases[] = {
        {"layer missing", [](Layers& l, auto&, auto&) { l.pop_back(); }, "holds 1 layers, the level's words make 2"},
        {"board missing", [](Layers& l, auto&, auto&) { l[1].pop_back(); }, "layer 1: holds 2 boards, 3 expected"},
        {"word missing", [](Layers& l, auto&, auto&) { l[0][2].pop_back(); }, "layer 0 board 2: lists 4 words"},
        {"wrong letter", [](Layers& l, auto&, auto&) { l[0][0][1][0].letter = "X"; }, "word 'BREAD' letter 0: cell holds 'X'"},
        {"wrong key word", [](Layers& l, auto&, auto&) { l[0][0][1][2].keyWord = "BRED"; }, "letter 2: cell holds 'E' of 'BRED'"},
        {"letter missing", [](Layers& l, auto&, auto&) { l[1][0][0].pop_back(); }, "has 2 cells for 3 letters"},
        {"off the template", [](Layers& l, auto&, auto&) { l[1][1][0][0].x = 999; }, "is no tile of the template"},
        {"letterPosition", [](Layers& l, auto&, auto&) { l[1][2][0][1].letterPosition += 1; }, "letterPosition"},
        {"shared tile",
         [](Layers& l, auto&, auto&) {
             // The last letter of EAGLE is put on the tile of the first letter of APPLE.
             // Coordinates and letterPosition move together, so the tile itself is valid and only
             // the sharing is wrong.
             auto& first = l[0][0][0][0];
             auto& other = l[0][0][4][4];
             other.x = first.x;
             other.y = first.y;
             other.letterPosition = first.letterPosition;
         },
         "already carries a letter"},
        {"not neighbours",
         [this](Layers& l, auto&, auto&) {
             // Move FIG's last letter to the far end of the template.
             const auto& far = tmpl.tiles.back();
             auto& c = l[1][0][0][2];
             c.x = far.x;
             c.y = far.y;
             c.letterPosition = far.index;
         },
         "not a neighbour of the letter before it"},
        {"clue missing", [](Layers&, auto&, std::string& h) { h = "Kitchen\na\nb\n\nd\ne\nf\ng\nh\ni\nj\n"; }, "line 3: word 'CHAIR' has no clue line"},
        {"clue without word", [](Layers&, auto&, std::string& h) { h += "spare\n"; }, "line 11: clue line has no word"},
        {"word too long",
         [](Layers&, std::string& w, auto&) { w = "Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n"; },
         "has 26 letters"},
        {"word too short", [](Layers&, std::string& w, auto&) { w = "Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nFI\n"; },
         "line 6: word 'FI' has 2 letters (3 to 10 allowed)"},
        {"clue gives the answer",
         [](Layers&, auto&, std::string& h) { h = "Kitchen\na\nb\nc\nd\ne\nA small fig tree\ng\nh\ni\nj\n"; },
         "line 6: the clue gives its answer 'FIG' away"},
        {"word twice across layers",
         [](Layers&, std::string& w, std::string& h) {
             // The eleventh word differs from APPLE only in case, so the match has to ignore case.
             // It gets a clue of its own line to keep words and clues equal in number.
             w += "apple\n";
             h += "g\n";
         },
         "line 11: word 'apple' is also on line 1"},
        {"word twice in a layer",
         [](Layers&, std::string& w, auto&) { w = "Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nBREAD\nFIG\n"; },
         "line 5: word 'BREAD' is also on line 2"},
        {"letters outside A-Z", [](Layers&, std::string& w, auto&) { w = "Kitchen\nAPPLE\nBREAD\nÇAİR\nDANCE\nEAGLE\nFIG\n"; },
         "line 3: word 'ÇAİR' has letters outside A-Z in an English pack"},
        {"fewer clues", [](Layers&, auto&, std::string& h) { h = "Kitchen\na\nb\nc\nd\n"; }, "the level has 4 clues for 10 words"},
        {"no name", [](Layers&, std::string& w, auto&) { w = "\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nFIG\n"; },
         "line 0: the level has no name"},
        {"no words", [](Layers&, std::string& w, std::string& h) { w = "Kitchen\n"; h = "Kitchen\n"; },
         "the level has no words"},
        {"a layer of a single word",
         [](Layers&, std::string& w, std::string& h) {
             // Three words of ten letters: the first two fill layer 0 and the third is left alone
             // on layer 1.
             w = "Kitchen\nABCDEFGHIJ\nKLMNOPQRST\nUVWXYZABCD\n";
             h = "Kitchen\na\nb\nc\n";
         },
         "layer 1 holds the single word 'UVWXYZABCD'"},
        {"an answer inside another", [](Layers&, std::string& w, auto&) { w = Replace(w, "IGLOO", "FIGS"); },
         "layer 1: 'FIG' lies inside 'FIGS', so tracing it takes the other's tiles"},
        {"an answer inside another backwards", [](Layers&, std::string& w, auto&) { w = Replace(w, "HONEY", "GIF"); },
         "layer 1: 'GIF' lies inside 'FIG'"},
        {"a clue twice, whatever its case and margins", [](Layers&, auto&, std::string& h) { h = Replace(h, "\nj\n", "\n A \n"); },
         "line 10: the clue of 'KAYAK' is also the clue on line 1"},
        {"centre tile empty on board 0",
         [this](Layers& l, auto&, auto&) { Relay(l[0][0], [](int t) { return t != 0; }); },
         "layer 0 board 0: leaves the centre tile empty"},
        {"board 0 in pieces",
         [this](Layers& l, auto&, auto&) {
             // FIG moves to the outer ring, clear of every other word's tiles.
             std::set<int> others;
             // Starts at 1 because word 0 is FIG itself, whose own tiles must not count as
             // occupied ones.
             for (std::size_t w = 1; w < l[1][0].size(); ++w)
                 for (const auto& c : l[1][0][w]) others.insert(c.letterPosition);
             // The word is given as 0, since by default Relay would move whichever word lies on
             // the centre. A tile is accepted only if none of its neighbours carries another
             // word's letter; FIG's letters may touch each other. That cuts off 3 tiles and leaves
             // the other 20 of the 23 together.
             Relay(l[1][0], [&](int t) {
                 const auto& n = tmpl.tiles[static_cast<std::size_t>(t)].neighbours;
                 return t >= 37 && std::none_of(n.begin(), n.end(), [&](int x) { return others.count(x) > 0; });
             }, 0);
         },
         "layer 1 board 0: falls apart into pieces; 3 of its 23 tiles are cut off"},
    };
    // Layers, words and hints are built anew for each case, so no damage carries over to the next.
    for (const auto& c : cases) {
        Layers layers = GoodLayers();
        std::string words = Words(), hints = Hints();
        c.breakIt(layers, words, hints);
        const auto faults = Check(WriteLevel(words, hints, &layers));
        EXPECT_TRUE(AnyContains(faults, c.expected)) << c.name << ": " << (faults.empty() ? "no fault" : faults.front());
    }
}

// A tile shows one code point: one the fonts cannot draw as a letter of its own is a fault in a pack
// of any language, naming it; the letters of such packs (the Turkish ones among them) pass.
TEST_F(LevelCheckerTest, LettersTheFontsCannotDrawAreFaults) {
    // Where a word holds two such code points, as the emoji with a skin tone does, the first is
    // the one expected. The malformed byte is expected as U+FFFD, the replacement character.
    const struct {
        const char* word;
        const char* codePoint;  // nullptr: the word passes
    } cases[] = {
        {"ÇAĞRI", nullptr}, {"İŞÖÜ", nullptr}, {"çığöşü", nullptr}, {"ÆØÅÑ", nullptr},
        {"ΣΟΦΊΑ", nullptr}, {"МИРЁЖ", nullptr}, {"ĂÂÊƠƯĐ", nullptr},
        {"CAT\U0001F600", "U+1F600"},          // emoji
        {"CAT\U0001F44D\U0001F3FD", "U+1F44D"}, // emoji with a skin tone
        {"CA\u200DT", "U+200D"},               // zero-width joiner
        {"CA\u200CT", "U+200C"},               // zero-width non-joiner
        {"CAT\uFE0F", "U+FE0F"},               // variation selector
        {"CAT\U000E0100", "U+E0100"},          // supplementary variation selector
        {"CAFE\u0301", "U+0301"},              // combining acute accent
        {"МИР\u0483", "U+0483"},               // Cyrillic combining titlo
        {"CAT\u00AD", "U+00AD"},               // soft hyphen
        {"C4T", "U+0034"},
        {"CA-T", "U+002D"},
        {"CAT\u00D7", "U+00D7"},               // the multiplication sign among the Latin-1 letters
        {"CAT\xFF", "U+FFFD"},                 // a malformed byte
        {"\u732BCAT", "U+732B"},               // a script the fonts do not carry
    };
    // One set of positions serves all cases. It does not fit the changed words, but the test only
    // looks at the font fault.
    const Layers layers = GoodLayers();
    for (const auto& c : cases) {
        const std::string words = std::string("Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\n").append(c.word).append("\n");
        // The pack is Turkish so that the A-Z rule for English packs stays out of the result.
        const auto faults = Check(WriteLevel(words, Hints(), &layers), "tr");
        const bool refused = AnyContains(faults, "no letter the game's fonts can draw");
        EXPECT_EQ(refused, c.codePoint != nullptr) << c.word;
        if (c.codePoint) {
            // The word is quoted as read: a malformed byte already replaced.
            EXPECT_TRUE(AnyContains(faults, std::string("line 6: word '")
                                                .append(engine::Utf8::RemoveWhiteSpace(c.word))
                                                .append("' has ")
                                                .append(c.codePoint)))
                << c.word << ": " << (faults.empty() ? "no fault" : faults.front());
        }
    }
}

// Walks through what can be absent or unusable: no position file, one that is JSON of another
// shape, no word list, and a word-list name that climbs out of the data folder.
TEST_F(LevelCheckerTest, MissingFilesAndUnreadablePositionsAreFaults) {
    fs::remove(root / "LevelPosition" / "1_Position.json");
    EXPECT_TRUE(AnyContains(Check(WriteLevel(Words(), Hints(), nullptr)), "position file is missing"));
    // Written by hand, so the next WriteLevel has to be given null again or it would replace this
    // file with a good one.
    std::ofstream(root / "LevelPosition" / "1_Position.json") << "{\"private_ad\":3}";
    EXPECT_TRUE(AnyContains(Check(WriteLevel(Words(), Hints(), nullptr)), "not a position file"));
    LevelData ghost;
    ghost.ID = 9;
    ghost.textAsset = TextAsset::FromPath("levels/9");
    EXPECT_TRUE(AnyContains(Check(ghost), "word-list file is missing"));
    // The name is refused as such, which is a different fault from the missing file above.
    ghost.textAsset = TextAsset::FromPath("levels/../../1");
    EXPECT_TRUE(AnyContains(Check(ghost), "levels/../../1.txt: the file name is refused: it would leave the data folder"));
}

// Level 1 is sound and level 2 has no files, so the single fault belongs to level 2, and the
// returned number agrees with the one in the summary line.
TEST_F(LevelCheckerTest, SummaryLineCountsLevelsAndFaults) {
    const Layers layers = GoodLayers();
    std::vector<LevelData> levels{WriteLevel(Words(), Hints(), &layers)};
    LevelData ghost;
    ghost.ID = 2;
    ghost.textAsset = TextAsset::FromPath("levels/2");
    levels.push_back(ghost);
    std::ostringstream out;
    EXPECT_EQ(LevelChecker(tmpl, kBoards).CheckAll(levels, out), 1);
    EXPECT_NE(out.str().find("level 2 (levels/2.txt): word-list file is missing\n"), std::string::npos);
    EXPECT_NE(out.str().find("2 levels checked, 1 faults\n"), std::string::npos);
}

// A listed word traced over tiles of several answers is a fault on any board; one that lies inside
// an answer, either way round, is passed over (no deal could keep it off).
TEST_F(LevelCheckerTest, AnOffensiveWordTraceableOnAnyBoardIsAFault) {
    const Layers layers = GoodLayers();
    // Two letters of different words on neighbouring tiles of layer 1's last board, spelling
    // nothing inside an answer.
    const auto& board = layers[1][kBoards - 1];
    // Only tiles with a letter are in the map, so looking up a neighbour also tells whether it is
    // empty.
    std::map<int, std::pair<std::size_t, std::string>> on;  // tile -> word, letter
    for (std::size_t w = 0; w < board.size(); ++w)
        for (const auto& c : board[w]) on[c.letterPosition] = {w, c.letter};
    std::string across;
    for (const auto& [tile, at] : on)
        for (const int n : tmpl.tiles[static_cast<std::size_t>(tile)].neighbours)
            if (const auto it = on.find(n); across.empty() && it != on.end() && it->second.first != at.first) {
                // Joins two letters that touch on the board but belong to different words. The
                // first pair that passes is kept; after that across.empty() stops further choices.
                const std::string pair = at.second + it->second.second;
                // The pair must not occur in an answer of this layer in either direction, as the
                // checker passes over such words. FI would be ruled out by FIG, and IF by FIG read
                // backwards.
                const bool inside = std::any_of(layer1.begin(), layer1.end(), [&](const std::string& w) {
                    const std::string back(w.rbegin(), w.rend());
                    return w.find(pair) != std::string::npos || back.find(pair) != std::string::npos;
                });
                if (!inside) across = pair;
            }
    // If every touching pair lay inside an answer there would be nothing to list, and the test
    // would prove nothing.
    ASSERT_FALSE(across.empty());
    // The list also holds a comment line, an empty line and a word in small letters, so reading
    // those is covered as well.
    const WordFilter filter("# test list\n" + engine::Utf8::ToUpper(across) + "\n\nchai\n");
    const auto faults = Check(WriteLevel(Words(), Hints(), &layers), "en", &filter);
    EXPECT_TRUE(AnyContains(faults, "layer 1 board 2: the offensive word '" + across + "' can be traced on it"))
        << (faults.empty() ? "no fault" : faults.front());
    // CHAI lies inside CHAIR.
    EXPECT_FALSE(AnyContains(faults, "'chai'")) << faults.front();
}

// Over the catalogue: a clue two levels share, and letters per level that fall back or climb more
// than a quarter from one full pack to the next; the first levels stay small.
TEST_F(LevelCheckerTest, TheCatalogueRulesSeeEveryLevel) {
    // Three packs of ten; every level's words are `count` words of `letters` letters.
    auto catalogue = [&](std::vector<std::pair<int, int>> packs, const std::string& firstClue) {
        // Writes levels 1 to 30 under the same names for each case, replacing the files of the
        // case before. No position files are needed, as only CheckCatalogue is run on them.
        std::vector<LevelData> levels;
        for (std::size_t p = 0; p < packs.size(); ++p)
            for (int i = 1; i <= 10; ++i) {
                // Ids run on through the packs: the first level of the third pack is 2 * 10 + 1 =
                // 21.
                const int id = static_cast<int>(p) * 10 + i;
                std::string words = "Level\n", hints = "Level\n";
                for (int w = 0; w < packs[p].first; ++w) {
                    // Words of one level differ in their first letter only: five words of four
                    // letters are AAAA, BAAA, CAAA, DAAA and EAAA.
                    std::string word(static_cast<std::size_t>(packs[p].second), 'A');
                    word[0] = static_cast<char>('A' + w);
                    words += word + "\n";
                    // Clues carry the level and word number, so they are all different unless a
                    // case makes level 1's first clue "clue 21.0", which is also that of level 21.
                    hints += (id == 1 && w == 0 ? firstClue : "clue " + std::to_string(id) + "." + std::to_string(w)) + "\n";
                }
                std::ofstream(root / "levels" / (std::to_string(id) + ".txt")) << words;
                std::ofstream(root / "levels" / (std::to_string(id) + "_hint.txt")) << hints;
                LevelData& level = levels.emplace_back();
                level.ID = id;
                level.textAsset = TextAsset::FromPath("levels/" + std::to_string(id));
                level.levelHintAsset = TextAsset::FromPath("levels/" + std::to_string(id) + "_hint");
            }
        std::vector<std::string> messages;
        for (const auto& f : LevelChecker(tmpl, kBoards).CheckCatalogue(levels))
            messages.push_back("level " + std::to_string(f.level) + " (" + f.file + "): " + f.message);
        return messages;
    };
    // Letters per level are words times letters. The gentle climb goes 16, 20, 25, exactly a
    // quarter each time, which is still allowed; 16 to 24 is half as much again and is refused.
    // The last case climbs 20, 25, 30, within the limit, so only its five-letter words in levels 1
    // to 5 are at fault.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> packs;  // words, letters per word
        std::string firstClue;
        std::vector<std::string> expected;
    } cases[] = {
        {"a gentle climb", {{4, 4}, {5, 4}, {5, 5}}, "clue first", {}},
        {"a clue two levels share", {{4, 4}, {5, 4}, {5, 5}}, "clue 21.0", {"level 21 (levels/21_hint.txt): line 1: the clue of 'AAAAA' is also level 1's clue on line 1"}},
        {"a pack that falls back", {{4, 4}, {5, 4}, {4, 4}}, "clue first",
         {"level 21 (levels/catalogue.json): pack 3 falls back: 16.0 letters per level after 20.0"}},
        {"a pack that climbs too steeply", {{4, 4}, {4, 6}, {4, 6}}, "clue first",
         {"level 11 (levels/catalogue.json): pack 2 climbs too steeply: 24.0 letters per level after 16.0"}},
        {"first levels too big", {{4, 5}, {5, 5}, {5, 6}}, "clue first",
         {"level 1 (levels/1.txt): a first level should be one board of 3 to 5 words of at most 4 letters; it has 4 words",
          "level 2 (levels/2.txt): a first level", "level 3 (levels/3.txt): a first level",
          "level 4 (levels/4.txt): a first level", "level 5 (levels/5.txt): a first level"}},
    };
    for (const auto& c : cases) {
        const auto faults = catalogue(c.packs, c.firstClue);
        for (const std::string& e : c.expected) EXPECT_TRUE(AnyContains(faults, e)) << c.name << ": " << e;
        // The equal count shows that nothing beyond the expected faults was reported, and for the
        // gentle climb that there were none.
        EXPECT_EQ(faults.size(), c.expected.size()) << c.name << ": " << (faults.empty() ? "none" : faults.front());
    }
}
