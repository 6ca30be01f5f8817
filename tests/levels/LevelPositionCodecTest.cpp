#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/LevelPositionCodec.h"
#include "engine/core/Json.h"
#include "support/BuildPaths.h"


namespace fs = std::filesystem;

namespace {

using Codec = LevelPositionCodec;
using Where = Codec::Where;

std::string Slurp(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Two of everything, so that a fault at index 1 cannot pass for one at index 0.
Codec::Level GoodLevel() {
    Codec::Level level;
    for (int l = 0; l < 2; ++l) {
        Codec::Layer& layer = level.emplace_back();
        for (int b = 0; b < 2; ++b) {
            const int x = l * 10 + b * 4;
            layer.push_back({{{x, 0, "A", "AY", 0}, {x, 1, "Y", "AY", 4}},
                             {{x + 1, 0, "Ö", "ÖL", 1}, {x + 1, 1, "L", "ÖL", 5}}});
        }
    }
    return level;
}

// Reads a file the way the game does: one level at a time, each read told where it is.
std::optional<Codec::Level> DecodeStepByStep(const std::string& file, Codec::Error* error) {
    const auto layers = Codec::LayerTexts(file, error);
    if (!layers) return std::nullopt;
    Codec::Level level;
    for (std::size_t l = 0; l < layers->size(); ++l) {
        const Where layerAt{.layer = static_cast<int>(l)};
        const auto boards = Codec::BoardTexts((*layers)[l], layerAt, error);
        if (!boards) return std::nullopt;
        Codec::Layer& layer = level.emplace_back();
        for (std::size_t b = 0; b < boards->size(); ++b) {
            const Where boardAt{.layer = layerAt.layer, .board = static_cast<int>(b)};
            const auto words = Codec::WordTexts((*boards)[b], boardAt, error);
            if (!words) return std::nullopt;
            Codec::Board& board = layer.emplace_back();
            for (std::size_t w = 0; w < words->size(); ++w) {
                auto cells = Codec::DecodeWord((*words)[w], {boardAt.layer, boardAt.board, static_cast<int>(w)}, error);
                if (!cells) return std::nullopt;
                board.push_back(std::move(*cells));
            }
        }
    }
    return level;
}

// A text put in place of the good level's text at `at`: as a JSON string (the form of every inner
// level), or with `raw` as the list element itself. A cell is always an element; Where{} is the file.
struct Replacement {
    Where at;
    std::string text;
    bool raw = false;
};

// Two megabytes of open objects and arrays: as deep as a position file of that size can nest.
std::string Nested() {
    std::string out;
    while (out.size() < (2u << 20)) out += "{\"a\":[";
    return out;
}

std::string List(const std::vector<std::string>& elements) {
    std::string out = "{\"private_ad\":[";
    for (std::size_t i = 0; i < elements.size(); ++i) out += (i ? "," : "") + elements[i];
    return out + "]}";
}
std::string Quoted(const std::string& text) { return engine::JsonDump(engine::OrderedJson(text)); }

// Builds the file by hand, element by element, independently of the codec's encoder.
std::string FileWith(const Replacement& r) {
    if (r.at == Where{}) return r.text;
    auto element = [&](const Where& here, const std::string& text) {
        if (here != r.at) return Quoted(text);
        return r.raw ? r.text : Quoted(r.text);
    };
    const Codec::Level level = GoodLevel();
    std::vector<std::string> layers;
    for (int l = 0; l < static_cast<int>(level.size()); ++l) {
        std::vector<std::string> boards;
        for (int b = 0; b < static_cast<int>(level[l].size()); ++b) {
            std::vector<std::string> words;
            for (int w = 0; w < static_cast<int>(level[l][b].size()); ++w) {
                std::vector<std::string> cells;
                for (int k = 0; k < static_cast<int>(level[l][b][w].size()); ++k)
                    cells.push_back(Where{l, b, w, k} == r.at ? r.text : engine::ToJsonText(level[l][b][w][k]));
                words.push_back(element({l, b, w}, List(cells)));
            }
            boards.push_back(element({l, b}, List(words)));
        }
        layers.push_back(element({l}, List(boards)));
    }
    return List(layers);
}

TEST(LevelPositionCodec, WritesTheFourLevelFormAndReadsItBack) {
    const Codec::Word ay = {{1, 2, "A", "AY", 0}, {1, 3, "Y", "AY", 4}};
    EXPECT_EQ(Codec::EncodeWord(ay), R"({"private_ad":[{"x":1,"y":2,"letter":"A","keyWord":"AY","letterPosition":0},)"
                                     R"({"x":1,"y":3,"letter":"Y","keyWord":"AY","letterPosition":4}]})");
    EXPECT_EQ(Codec::Encode({}), R"({"private_ad":[]})");

    const Codec::Level level = GoodLevel();
    const std::string file = Codec::Encode(level);
    EXPECT_EQ(file, FileWith({Where{.layer = 9}, ""}));  // escaped once per level, nothing else
    EXPECT_EQ(Codec::Decode(file), level);
    EXPECT_EQ(DecodeStepByStep(file, nullptr), level);
    // The text-level encoders give the same bytes as the typed ones.
    std::vector<std::string> layerTexts;
    for (const Codec::Layer& layer : level) {
        std::vector<std::string> boardTexts;
        for (const Codec::Board& board : layer) boardTexts.push_back(Codec::EncodeBoard(board));
        layerTexts.push_back(Codec::WrapBoardTexts(boardTexts));
    }
    EXPECT_EQ(Codec::WrapLayerTexts(layerTexts), file);

    // \u escapes read as raw UTF-8; members left out keep their initial values, as the game has
    // always read cells.
    EXPECT_EQ(Codec::DecodeWord(R"({"private_ad":[{"x":3,"letter":"\u00d6","keyWord":"\u00d6L"}]})", {}),
              (Codec::Word{{3, 0, "Ö", "ÖL", 0}}));
}

// Every shipped file, and the board fixture, decodes and is written back byte for byte.
TEST(LevelPositionCodec, EveryShippedFileDecodesAndWritesBackUnchanged) {
    const fs::path shipped = fs::path(VELMORA_SOURCE_ASSETS) / "LevelPosition";
    std::vector<fs::path> files{shipped.parent_path().parent_path() /
                                "tests/fixtures/board/assets/LevelPosition/1_Position.json"};
    for (const auto& entry : fs::directory_iterator(shipped)) files.push_back(entry.path());
    ASSERT_GE(files.size(), 31u);
    for (const fs::path& f : files) {
        const std::string text = Slurp(f);
        Codec::Error error;
        const auto level = Codec::Decode(text, &error);
        ASSERT_TRUE(level) << f << ": " << error.ToString();
        EXPECT_FALSE(level->empty()) << f;
        EXPECT_EQ(Codec::Encode(*level), text) << f;
    }
}

struct CodecErrorCase {
    const char* name;
    Replacement broken;
    Where where;          // the place the fault is reported at
    const char* message;  // a part of what is reported
};
void PrintTo(const CodecErrorCase& c, std::ostream* os) { *os << c.name; }

class LevelPositionCodecErrors : public ::testing::TestWithParam<CodecErrorCase> {};

// The whole-file read and the level-at-a-time read name the same place and the same fault.
TEST_P(LevelPositionCodecErrors, NameThePlaceAndWhatWasExpected) {
    const CodecErrorCase& c = GetParam();
    const std::string file = FileWith(c.broken);
    Codec::Error whole, stepwise;
    EXPECT_FALSE(Codec::Decode(file, &whole));
    EXPECT_FALSE(DecodeStepByStep(file, &stepwise));
    for (const Codec::Error* e : {&whole, &stepwise}) {
        EXPECT_EQ(e->where.ToString(), c.where.ToString());
        EXPECT_NE(e->message.find(c.message), std::string::npos) << e->message;
        EXPECT_EQ(e->ToString(), c.where == Where{} ? e->message : c.where.ToString() + ": " + e->message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPositionCodecErrors,
    ::testing::Values(
        CodecErrorCase{"FileNotJson", {{}, R"({"private_ad":[)"}, {}, "expected JSON text holding the layers: "},
        CodecErrorCase{"FileNotAnObject", {{}, "[1,2]"}, {}, "expected an object {\"private_ad\":[...]} holding the layers, found an array"},
        CodecErrorCase{"FileWithoutTheList", {{}, R"({"layers":[]})"}, {}, "expected a \"private_ad\" member holding the layers"},
        CodecErrorCase{"FileListNotAnArray", {{}, R"({"private_ad":3})"}, {}, "expected \"private_ad\" to be an array of the layers, found a number"},
        CodecErrorCase{"LayerNotAString", {{.layer = 1}, "{}", true}, {.layer = 1}, "expected a string holding the layer, found an object"},
        CodecErrorCase{"LayerTextNotJson", {{.layer = 1}, "not a layer"}, {.layer = 1}, "expected JSON text holding the boards"},
        CodecErrorCase{"BoardNotAString", {{1, 1}, "null", true}, {1, 1}, "expected a string holding the board, found null"},
        CodecErrorCase{"BoardTextWithoutTheList", {{1, 1}, "{}"}, {1, 1}, "expected a \"private_ad\" member holding the words"},
        CodecErrorCase{"WordNotAString", {{0, 1, 1}, "[1]", true}, {0, 1, 1}, "expected a string holding the word, found an array"},
        CodecErrorCase{"WordTextNotAnObject", {{0, 1, 1}, "\"AY\""}, {0, 1, 1}, "holding the cells, found a string"},
        CodecErrorCase{"CellNotAnObject", {{0, 1, 1, 1}, "7"}, {0, 1, 1, 1}, "expected a cell object, found a number"},
        CodecErrorCase{"CellXNotANumber", {{1, 0, 1, 1}, R"({"x":"4","y":0})"}, {1, 0, 1, 1}, "expected \"x\" to be a number, found a string"},
        CodecErrorCase{"CellYNotANumber", {{1, 0, 0, 1}, R"({"x":4,"y":{}})"}, {1, 0, 0, 1}, "expected \"y\" to be a number, found an object"},
        CodecErrorCase{"CellLetterNotAString", {{1, 1, 0, 0}, R"({"letter":1})"}, {1, 1, 0, 0}, "expected \"letter\" to be a string, found a number"},
        CodecErrorCase{"CellKeyWordNull", {{0, 0, 1, 1}, R"({"keyWord":null})"}, {0, 0, 1, 1}, "expected \"keyWord\" to be a string, found null"},
        CodecErrorCase{"CellLetterPositionNotANumber", {{0, 0, 0, 0}, R"({"letterPosition":[0]})"}, {0, 0, 0, 0},
                       "expected \"letterPosition\" to be a number, found an array"},
        // 2 MB of nesting at every level, the inner texts held in strings included: the depth limit
        // of the outer file holds for each, so no read recurses past it.
        CodecErrorCase{"FileNestedTooDeep", {{}, Nested()}, {}, "nested deeper than 64 levels"},
        CodecErrorCase{"LayerTextNestedTooDeep", {{.layer = 1}, Nested()}, {.layer = 1}, "nested deeper than 64 levels"},
        CodecErrorCase{"BoardTextNestedTooDeep", {{0, 1}, Nested()}, {0, 1}, "nested deeper than 64 levels"},
        CodecErrorCase{"WordTextNestedTooDeep", {{1, 0, 1}, Nested()}, {1, 0, 1}, "nested deeper than 64 levels"},
        CodecErrorCase{"CellNestedTooDeep", {{1, 1, 1, 0}, Nested()}, {1, 1, 1}, "nested deeper than 64 levels"},
        CodecErrorCase{"CellNumberPastTheIntRange", {{0, 1, 0, 1}, R"({"x":99999999999})"}, {0, 1, 0},
                       "outside the integer range"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The lists are read by a fast path of their own; whatever JSON spells a list must read as the
// general parser reads it, and what the parser refuses must still be refused.
TEST(LevelPositionCodec, ListTextsReadAsTheGeneralParserReadsThem) {
    const char* readable[] = {
        R"({"private_ad":[]})",
        R"({"private_ad":["a","b"]})",
        " {\n \"private_ad\" : [ \"a\" ,\t\"\" ] }\n",
        R"({"private_ad":["quote \" slash \\ solidus \/ \b\f\n\r\t"]})",
        R"({"private_ad":["\u00e7\u0130 \ud83d\ude00 \u0041"]})",
        "{\"private_ad\":[\"\xc3\xa7\xc4\xb0 raw UTF-8\"]}",
        R"({"private_ad":["{\"private_ad\":[\"{\\\"private_ad\\\":[]}\"]}"]})",
    };
    for (const char* text : readable) {
        const auto fast = LevelPositionCodec::BoardTexts(text, {});
        ASSERT_TRUE(fast) << text;
        EXPECT_EQ(*fast, engine::OrderedJson::parse(text)["private_ad"].get<std::vector<std::string>>()) << text;
    }
    const char* refused[] = {
        R"({"private_ad":["lone \ backslash"]})",
        "{\"private_ad\":[\"control \x01 char\"]}",
        R"({"private_ad":["\ud83d alone"]})",
        R"({"private_ad":["\ude00 low first"]})",
        R"({"private_ad":["\u12G4"]})",
        "{\"private_ad\":[\"bad \xc3\x28 UTF-8\"]}",
        R"({"private_ad":["unterminated])",
        R"({"private_ad":["a"]} trailing)",
        R"({"private_ad":["a",]})",
        R"({"other":["a"]})",
    };
    for (const char* text : refused) {
        LevelPositionCodec::Error error;
        EXPECT_FALSE(LevelPositionCodec::BoardTexts(text, {}, &error)) << text;
        EXPECT_FALSE(error.message.empty()) << text;
    }
}
