#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "tools/LevelChecker.h"

namespace fs = std::filesystem;

namespace {
constexpr int kBoards = 3;

std::string Slurp(const fs::path& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lays each word on a path of untaken neighbouring tiles (depth-first), all words of a board on
// distinct tiles; `start` varies the boards.
std::vector<std::vector<WordHexaCell>> LayOut(const LayerTemplateData& t, const std::vector<std::string>& words, int start) {
    std::set<int> taken;
    std::vector<std::vector<WordHexaCell>> out;
    for (const auto& w : words) {
        const auto letters = engine::Utf8::Letters(w);
        std::vector<int> path;
        std::function<bool(int)> walk = [&](int tile) {
            if (taken.count(tile)) return false;
            taken.insert(tile);
            path.push_back(tile);
            if (path.size() == letters.size()) return true;
            for (int n : t.tiles[static_cast<std::size_t>(tile)].neighbours)
                if (walk(n)) return true;
            taken.erase(tile);
            path.pop_back();
            return false;
        };
        for (std::size_t k = 0; k < t.tiles.size(); ++k)
            if (walk(static_cast<int>((k + static_cast<std::size_t>(start)) % t.tiles.size()))) break;
        std::vector<WordHexaCell> cells;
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

class LevelCheckerTest : public ::testing::Test {
protected:
    fs::path root;
    LayerTemplateData tmpl;
    // Two layers: 25 letters, then 3.
    std::vector<std::string> layer0{"APPLE", "BREAD", "CHAIR", "DANCE", "EAGLE"};
    std::vector<std::string> layer1{"FIG"};

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        root = fs::temp_directory_path() / ("velmora-check-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        fs::create_directories(root / "LevelPosition");
        auto parsed = LayerTemplateData::Parse(Slurp(fs::path(VELMORA_SOURCE_ASSETS) / "board" / "layer_template.json"));
        ASSERT_TRUE(parsed);
        tmpl = *parsed;
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
        engine::Log::SetConsoleEnabled(true);
    }

    Layers GoodLayers() const {
        Layers layers;
        for (const auto* words : {&layer0, &layer1}) {
            Boards boards;
            for (int b = 0; b < kBoards; ++b) boards.push_back(LayOut(tmpl, *words, b));
            layers.push_back(boards);
        }
        return layers;
    }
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
    std::string Words() const { return "Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nFIG\n"; }
    std::string Hints() const { return "Kitchen\na\nb\nc\nd\ne\nf\n"; }
    std::vector<std::string> Check(const LevelData& level, const std::string& language = "en") const {
        std::vector<std::string> messages;
        LevelChecker checker(tmpl, kBoards);
        PackData pack;
        pack.language = language;
        checker.SetPacks({pack});
        for (const auto& f : checker.CheckLevel(level)) messages.push_back(f.file + ": " + f.message);
        return messages;
    }
};

bool AnyContains(const std::vector<std::string>& lines, const std::string& needle) {
    for (const auto& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(LevelCheckerTest, AGoodLevelHasNoFault) {
    const Layers layers = GoodLayers();
    const auto faults = Check(WriteLevel(Words(), Hints(), &layers));
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(LevelCheckerTest, EachBrokenFixtureIsNamed) {
    struct Case {
        const char* name;
        std::function<void(Layers&, std::string& words, std::string& hints)> breakIt;
        const char* expected;
    };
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
        {"clue missing", [](Layers&, auto&, std::string& h) { h = "Kitchen\na\nb\n\nd\ne\nf\n"; }, "line 3: word 'CHAIR' has no clue line"},
        {"clue without word", [](Layers&, auto&, std::string& h) { h += "spare\n"; }, "line 7: clue line has no word"},
        {"word too long",
         [](Layers&, std::string& w, auto&) { w = "Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n"; },
         "has 26 letters"},
        {"word too short", [](Layers&, std::string& w, auto&) { w = "Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nFI\n"; },
         "line 6: word 'FI' has 2 letters (3 to 10 allowed)"},
        {"clue gives the answer",
         [](Layers&, auto&, std::string& h) { h = "Kitchen\na\nb\nc\nd\ne\nA small fig tree\n"; },
         "line 6: the clue gives its answer 'FIG' away"},
        {"word twice across layers",
         [](Layers&, std::string& w, std::string& h) {
             w += "apple\n";
             h += "g\n";
         },
         "line 7: word 'apple' is also on line 1"},
        {"word twice in a layer",
         [](Layers&, std::string& w, auto&) { w = "Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nBREAD\nFIG\n"; },
         "line 5: word 'BREAD' is also on line 2"},
        {"letters outside A-Z", [](Layers&, std::string& w, auto&) { w = "Kitchen\nAPPLE\nBREAD\nÇAİR\nDANCE\nEAGLE\nFIG\n"; },
         "line 3: word 'ÇAİR' has letters outside A-Z in an English pack"},
        {"fewer clues", [](Layers&, auto&, std::string& h) { h = "Kitchen\na\nb\nc\nd\n"; }, "the level has 4 clues for 6 words"},
        {"no name", [](Layers&, std::string& w, auto&) { w = "\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nFIG\n"; },
         "line 0: the level has no name"},
        {"no words", [](Layers&, std::string& w, std::string& h) { w = "Kitchen\n"; h = "Kitchen\n"; },
         "the level has no words"},
    };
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
    const Layers layers = GoodLayers();
    for (const auto& c : cases) {
        const std::string words = std::string("Kitchen\nAPPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\n").append(c.word).append("\n");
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

TEST_F(LevelCheckerTest, MissingFilesAndUnreadablePositionsAreFaults) {
    fs::remove(root / "LevelPosition" / "1_Position.json");
    EXPECT_TRUE(AnyContains(Check(WriteLevel(Words(), Hints(), nullptr)), "position file is missing"));
    std::ofstream(root / "LevelPosition" / "1_Position.json") << "{\"private_ad\":3}";
    EXPECT_TRUE(AnyContains(Check(WriteLevel(Words(), Hints(), nullptr)), "not a position file"));
    LevelData ghost;
    ghost.ID = 9;
    ghost.textAsset = TextAsset::FromPath("levels/9");
    EXPECT_TRUE(AnyContains(Check(ghost), "word-list file is missing"));
    ghost.textAsset = TextAsset::FromPath("levels/../../1");
    EXPECT_TRUE(AnyContains(Check(ghost), "levels/../../1.txt: the file name is refused: it would leave the data folder"));
}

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
