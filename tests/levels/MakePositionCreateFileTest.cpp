#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "model/LevelData.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "levels/MakePositionCreateFile.h"
#include "levels/PinnedBoards.h"
#include "levels/WordFilter.h"
#include "levels/WordHexaContainerCreateLevelPosition.h"
#include "scene/GameConfig.h"
#include "support/EngineGlobals.h"
#include "support/TempDir.h"
#include "tools/LevelChecker.h"
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path FixtureAssets() {
    return fs::path(VELMORA_SOURCE_ASSETS).parent_path() / "tests/fixtures/board/assets";
}

// The faults left once the fixture's one on purpose is set aside: its second level holds CAT
// inside CATER, so that a word can be spelled across another's tiles.
std::vector<LevelChecker::Fault> Unplanned(std::vector<LevelChecker::Fault> faults) {
    std::erase_if(faults, [](const LevelChecker::Fault& f) {
        return f.level == 2 && f.message.find("'CAT' lies inside 'CATER'") != std::string::npos;
    });
    return faults;
}

// The authoring run on a chosen assets folder, writing into a temporary folder: no scene, no game
// controller, the engine's random generator seeded as every test's.
class LevelPositionToolTest : public ::testing::Test {
protected:
    TempDir out;
    std::vector<LevelData> catalogue;
    std::unique_ptr<MakePositionCreateFile> writer;
    LogWatch logs;

    void SetUp() override { ResetEngineGlobals(1234); }
    void TearDown() override {
        logs.FailOnUnexpected();
        RestoreEngineGlobals();
    }
    void AllowLog(std::string needle) { logs.Allow(std::move(needle)); }

    // Reads the catalogue and the word lists of `assets` and sets up a run from `firstLevel` on.
    void StartAuthoring(const fs::path& assets, int firstLevel, int boards, const std::string& pins = {}) {
        engine::Resources::SetRoot(assets);
        std::vector<PackData> packs;
        std::string why;
        ASSERT_TRUE(GameConfig::ReadCatalogue(engine::Resources::LoadText(GameConfig::kCataloguePath), packs,
                                              catalogue, &why))
            << why;
        for (LevelData& level : catalogue) level.SetUp();
        writer = std::make_unique<MakePositionCreateFile>(LayerTemplateData::Get(), boards);
        writer->originPath = out.path().string();
        if (!pins.empty()) {
            auto parsed = PinnedBoards::Parse(pins, &why);
            ASSERT_TRUE(parsed) << why;
            writer->pinnedBoards = std::move(*parsed);
        }
        first_ = static_cast<std::size_t>(firstLevel - 1);
    }
    bool RunToEnd(long maxRounds = 200000) {
        writer->roundBudget = maxRounds;
        std::vector<MakePositionCreateFile::Level> levels;
        for (std::size_t i = first_; i < catalogue.size(); ++i) {
            auto& made = levels.emplace_back();
            made.ID = catalogue[i].ID;
            for (const WordData& w : catalogue[i].wordsInLevel) made.words.push_back(w.word);
        }
        return writer->Run(levels);
    }
    // The fixture's pins: the hand-placed first board of layer 0.
    static engine::OrderedJson FixturePins() {
        return engine::OrderedJson::parse(Slurp(FixtureAssets().parent_path() / "pins.json"));
    }
    // Authoring a one-level catalogue "Twice" with these words must be refused, writing nothing;
    // returns the refusal.
    std::string Refusal(const std::string& words) {
        AllowLog("[MakeLevelPosition]");
        TempDir assets;
        fs::copy(FixtureAssets() / "board", assets.path() / "board", fs::copy_options::recursive);
        assets.Write("levels/1.txt", "Twice\n" + words);
        assets.Write("levels/catalogue.json", R"({"packs":[{"packName":"P","index":0}],"levels":[{"ID":1,)"
                                              R"("levelName":"Twice","textAsset":"levels/1"}]})");
        StartAuthoring(assets.path(), 1, 2);
        EXPECT_FALSE(RunToEnd());
        EXPECT_TRUE(writer->failed);
        EXPECT_TRUE(fs::is_empty(out.path()));
        return writer->failure;
    }

private:
    std::size_t first_ = 0;
};
}  // namespace

TEST_F(LevelPositionToolTest, WritesEveryLayerOfEveryLevelAndStops) {
    StartAuthoring(FixtureAssets(), 1, 4);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(writer->finished);
    EXPECT_FALSE(writer->failed) << writer->failure;
    EXPECT_EQ(writer->filesWritten, static_cast<int>(catalogue.size()));
    EXPECT_TRUE(engine::Log::Contains("Create Level Position Success"));
    EXPECT_TRUE(engine::Log::Contains("Create File Json Position Success"));

    // The file of a level with k layers holds k layer texts, each with exactly T boards, and every
    // board passes the same checks as the shipped content.
    const auto layers = LevelPositionCodec::LayerTexts(Slurp(out.path() / "1_Position.json"));
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->size(), 3u);
    const LevelChecker checker(LayerTemplateData::Get(), 4, out.path());
    for (const auto& level : catalogue) {
        const auto faults = Unplanned(checker.CheckLevel(level));
        EXPECT_TRUE(faults.empty()) << "level " << level.ID << ": " << faults.front().message;
    }
}

TEST_F(LevelPositionToolTest, DeadEndsLogTheShareOfBoardsFinishedAndTryAgain) {
    EXPECT_EQ(WordHexaContainerCreateLevelPosition::ProgressLine(3, 10), "Proccess : 30%");
    EXPECT_EQ(WordHexaContainerCreateLevelPosition::ProgressLine(1, 3), "Proccess : 33.333333333333336%");
    EXPECT_EQ(WordHexaContainerCreateLevelPosition::ProgressLine(0, 10), "Proccess : 0%");

    // One word of 25 letters still finds its way, within the rings its letters need.
    TempDir assets;
    fs::copy(FixtureAssets() / "board", assets.path() / "board", fs::copy_options::recursive);
    assets.Write("levels/1.txt", "Long\nABCDEFGHIJKLMNOPQRSTUVWXY\n");
    assets.Write("levels/1_hint.txt", "Long\nThe whole alphabet but one\n");
    assets.Write("levels/catalogue.json", R"({"packs":[{"packName":"P","index":0}],"levels":[{"ID":1,)"
                                          R"("levelName":"Long","textAsset":"levels/1","levelHintAsset":"levels/1_hint"}]})");
    StartAuthoring(assets.path(), 1, 2);
    ASSERT_TRUE(RunToEnd(400000)) << writer->failure;
    ASSERT_TRUE(writer->finished) << writer->failure;
    const LevelChecker checker(LayerTemplateData::Get(), 2, out.path());
    // The word is longer than shipped content may be; its boards must still be sound.
    for (const auto& f : checker.CheckLevel(catalogue[0]))
        EXPECT_EQ(f.file.find("_Position"), std::string::npos) << f.message;
}

// A deal on which a filtered word can be traced across answers is dropped and dealt again, with
// the share of boards finished logged; the boards written are one piece over the centre tile, all
// different, and none lets the word be traced.
TEST_F(LevelPositionToolTest, ADealAFilteredWordCanBeTracedOnIsDealtAgain) {
    TempDir assets;
    fs::copy(FixtureAssets() / "board", assets.path() / "board", fs::copy_options::recursive);
    assets.Write("levels/1.txt", "Pets\nCAT\nDOG\n");
    assets.Write("levels/1_hint.txt", "Pets\nIt purrs\nIt barks\n");
    assets.Write("levels/catalogue.json", R"({"packs":[{"packName":"P","index":0}],"levels":[{"ID":1,)"
                                          R"("levelName":"Pets","textAsset":"levels/1","levelHintAsset":"levels/1_hint"}]})");
    const WordFilter filter("td\n");
    StartAuthoring(assets.path(), 1, 6);
    writer->wordFilter = &filter;
    ASSERT_TRUE(RunToEnd()) << writer->failure;
    EXPECT_TRUE(engine::Log::Contains("Proccess : "));
    LevelChecker checker(LayerTemplateData::Get(), 6, out.path());
    checker.SetWordFilter(&filter);
    const auto faults = checker.CheckLevel(catalogue[0]);
    EXPECT_TRUE(faults.empty()) << faults.front().message;
    const auto made = LevelPositionCodec::Decode(Slurp(out.path() / "1_Position.json"));
    ASSERT_TRUE(made);
    const auto& boards = (*made)[0];
    for (std::size_t b = 0; b < boards.size(); ++b) {
        // Six letters fill the centre and its ring, or reach one ring further.
        for (const auto& word : boards[b])
            for (const WordHexaCell& cell : word) EXPECT_LT(cell.letterPosition, 19) << "board " << b;
        for (std::size_t other = 0; other < b; ++other) EXPECT_NE(boards[b], boards[other]) << b << " and " << other;
    }
}

// The walk's draws and taken marks are what the shipped boards were made with: a run seeded as the
// README's regenerates them byte for byte (the first levels; the generator runs on across levels).
TEST_F(LevelPositionToolTest, ASeededRunRepeatsTheShippedBoards) {
    StartAuthoring(BuiltAssets(), 1, 10);
    catalogue.resize(4);
    engine::Random::Seed(2026);
    ASSERT_TRUE(RunToEnd()) << writer->failure;
    for (const LevelData& level : catalogue) {
        const std::string name = LevelPositionCodec::FileName(level.ID);
        EXPECT_EQ(Slurp(out.path() / name), Slurp(fs::path(VELMORA_SOURCE_ASSETS) / LevelPositionCodec::kFolder / name))
            << name;
    }
}

// 25 letters, then the first word again: a find would mark both and the level could never be won.
TEST_F(LevelPositionToolTest, RefusesALevelWithAWordInTwoLayers) {
    EXPECT_NE(Refusal("APPLE\nBREAD\nCHAIR\nDANCE\nEAGLE\nAPPLE\n").find("'APPLE' twice, in two layers"),
              std::string::npos);
}

TEST_F(LevelPositionToolTest, RefusesALayerWithAWordTwice) {
    const std::string failure = Refusal("CAT\nDOG\nCAT\n");
    EXPECT_NE(failure.find("level 1"), std::string::npos) << failure;
    EXPECT_NE(failure.find("'CAT' twice"), std::string::npos) << failure;
}

// The writer and the readers share one rule: a level whose word list is called otherwise than its ID
// is written under the ID and found there again by the checker and the game's resource lookup.
TEST_F(LevelPositionToolTest, APositionFileIsWrittenAndReadUnderTheLevelId) {
    TempDir assets;
    fs::copy(FixtureAssets() / "board", assets.path() / "board", fs::copy_options::recursive);
    fs::create_directories(assets.path() / "levels");
    fs::copy(FixtureAssets() / "levels/1.txt", assets.path() / "levels/kitchen.txt");
    fs::copy(FixtureAssets() / "levels/1_hint.txt", assets.path() / "levels/kitchen_hint.txt");
    assets.Write("levels/catalogue.json", R"({"packs":[{"packName":"P","index":0}],"levels":[{"ID":7,)"
                                          R"("levelName":"Kitchen","textAsset":"levels/kitchen",)"
                                          R"("levelHintAsset":"levels/kitchen_hint"}]})");
    StartAuthoring(assets.path(), 1, 2);
    writer->originPath = (assets.path() / "LevelPosition").string();
    ASSERT_TRUE(RunToEnd()) << writer->failure;
    ASSERT_TRUE(writer->finished) << writer->failure;

    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(assets.path() / "LevelPosition"))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"7_Position.json"});
    const LevelData& level = catalogue[0];
    ASSERT_EQ(level.textAsset.name, "kitchen");
    EXPECT_TRUE(engine::Resources::Exists(LevelPositionCodec::ResourceName(level.ID)));
    for (const LevelChecker& checker : {LevelChecker(LayerTemplateData::Get(), 2),
                                        LevelChecker(LayerTemplateData::Get(), 2, assets.path() / "LevelPosition")}) {
        const auto faults = checker.CheckLevel(level);
        EXPECT_TRUE(faults.empty()) << faults.front().file << ": " << faults.front().message;
    }
}

// Links planted in the output folder, at the name a temporary file used to have or at the target,
// are never written through; the target ends up a file of its own and no temporary is left.
TEST(LevelPositionWriter, PlantedLinksAreNotWrittenThrough) {
    TempDir out, elsewhere;
    const fs::path victim = elsewhere.Write("victim.json", "keep me");
    const fs::path absent = elsewhere.path() / "created.json";
    const fs::path target = out.path() / "3_Position.json";
    const struct {
        const char* name;
        fs::path link;
        fs::path to;
    } cases[] = {
        {"link at the old temporary name", target.string() + ".tmp", victim},
        {"dangling link at the old temporary name", target.string() + ".tmp", absent},
        {"link at the target", target, victim},
    };
    for (const auto& c : cases) {
        fs::remove_all(out.path());
        fs::create_directories(out.path());
        fs::create_symlink(c.to, c.link);
        std::string why;
        EXPECT_TRUE(MakePositionCreateFile::CreateGameLevelJson("{\"private_ad\":[]}", target.string(), &why))
            << c.name << ": " << why;
        EXPECT_EQ(Slurp(victim), "keep me") << c.name;
        EXPECT_FALSE(fs::exists(absent)) << c.name;
        EXPECT_FALSE(fs::is_symlink(target)) << c.name;
        EXPECT_EQ(Slurp(target), "{\"private_ad\":[]}") << c.name;
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(out.path())) ++entries;
        EXPECT_EQ(entries, c.link == target ? 1u : 2u) << c.name;  // the target, and a planted link left alone
    }
}

TEST_F(LevelPositionToolTest, PinnedBoardsAreWrittenAsGivenAndTheRestLaidOut) {
    const auto fixture = LevelPositionCodec::Decode(Slurp(FixtureAssets() / "LevelPosition/1_Position.json"));
    ASSERT_TRUE(fixture);
    // Layer 1's pin takes the tiles of the fixture's board 0 and puts them at board 2.
    engine::OrderedJson pins = FixturePins();
    for (const auto& word : (*fixture)[1][0])
        for (const WordHexaCell& cell : word) pins["1/1/2"][cell.keyWord].push_back(cell.letterPosition);
    StartAuthoring(FixtureAssets(), 1, 3, pins.dump());
    ASSERT_TRUE(RunToEnd()) << writer->failure;
    ASSERT_TRUE(writer->finished) << writer->failure;

    const auto made = LevelPositionCodec::Decode(Slurp(out.path() / "1_Position.json"));
    ASSERT_TRUE(made);
    EXPECT_EQ((*made)[0][0], (*fixture)[0][0]);  // also: the committed fixture holds its pins
    EXPECT_EQ((*made)[1][2], (*fixture)[1][0]);
    EXPECT_NE((*made)[1][0], (*fixture)[1][0]);
    const LevelChecker checker(LayerTemplateData::Get(), 3, out.path());
    const auto faults = checker.CheckLevel(catalogue[0]);
    EXPECT_TRUE(faults.empty()) << faults.front().message;
    const auto fixtureFaults =
        LevelChecker(LayerTemplateData::Get(), 10, FixtureAssets() / "LevelPosition").CheckLevel(catalogue[0]);
    EXPECT_TRUE(fixtureFaults.empty()) << fixtureFaults.front().message;
}

struct BadPinCase {
    const char* name;
    std::function<void(engine::OrderedJson& pins)> breakIt;
    const char* expected;
};
void PrintTo(const BadPinCase& c, std::ostream* os) { *os << c.name; }

class LevelPositionBadPins : public LevelPositionToolTest, public ::testing::WithParamInterface<BadPinCase> {};

// A pin that cannot be written as given ends the run, naming the level, the pin and the fault.
TEST_P(LevelPositionBadPins, EndTheRunWithTheFaultNamed) {
    engine::OrderedJson pins = FixturePins();
    GetParam().breakIt(pins);
    AllowLog("[MakeLevelPosition] level 1: pin");
    StartAuthoring(FixtureAssets(), 1, 2, pins.dump());
    ASSERT_FALSE(RunToEnd());
    EXPECT_TRUE(writer->failed);
    EXPECT_EQ(writer->failure.rfind("level 1: pin ", 0), 0u) << writer->failure;
    EXPECT_NE(writer->failure.find(GetParam().expected), std::string::npos) << writer->failure;
    EXPECT_TRUE(fs::is_empty(out.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPositionBadPins,
    ::testing::Values(
        BadPinCase{"WordLeftOut", [](auto& p) { p["1/0/0"].erase("TOP"); }, "pin 1/0/0: no tiles for 'TOP'"},
        BadPinCase{"TooFewTiles", [](auto& p) { p["1/0/0"]["CAT"] = {0, 4}; }, "'CAT' has 3 letters, the pin 2 tiles"},
        BadPinCase{"OffTheTemplate", [](auto& p) { p["1/0/0"]["CAT"] = {0, 4, 999}; }, "tile 999 of 'CAT' is not on the template"},
        BadPinCase{"NotNeighbours", [](auto& p) { p["1/0/0"]["CAT"] = {0, 4, 60}; }, "tile 60 of 'CAT' is not a neighbour"},
        BadPinCase{"SharedTile", [](auto& p) { p["1/0/0"]["COT"] = p["1/0/0"]["TOP"]; }, "tile 2 carries letters of 'TOP' and 'COT'"},
        BadPinCase{"WordOfNoLayer", [](auto& p) { p["1/0/0"]["DOG"] = {7, 8, 9}; }, "'DOG' is no word of layer 0"},
        BadPinCase{"NoSuchLayer", [](auto& p) { p["1/5/0"] = p["1/0/0"]; }, "pin 1/5/0 names no board of it (3 layers of 2 boards)"},
        BadPinCase{"NoSuchBoard", [](auto& p) { p["1/0/2"] = p["1/0/0"]; }, "pin 1/0/2 names no board of it"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PinnedBoards, TextsNotOfThePinFormAreRefused) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[", "not JSON"},
        {"[]", "expected an object of pinned boards"},
        {R"({"1/0":{}})", "'1/0' is not <level ID>/<layer>/<board>"},
        {R"({"0/0/0":{}})", "'0/0/0' is not"},
        {R"({"1/-1/0":{}})", "'1/-1/0' is not"},
        {R"({"1/0/0x":{}})", "'1/0/0x' is not"},
        {R"({"1/0/0":["CAT"]})", "1/0/0: expected an object of words"},
        {R"({"1/0/0":{"CAT":[1,"2",3]}})", "1/0/0: 'CAT': expected tile indexes, found \"2\""},
        {R"({"1/0/0":{"CAT":[1,-2]}})", "found -2"},
        {R"({"1/0/0":{"CAT":[]}})", "1/0/0: 'CAT': expected a list of tile indexes"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(PinnedBoards::Parse(c.text, &why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " -> " << why;
    }
    const auto pins = PinnedBoards::Parse(R"({"12/3/4":{"CAT":[0,4,13]}})");
    ASSERT_TRUE(pins);
    ASSERT_TRUE(pins->Find({12, 3, 4}));
    EXPECT_EQ(pins->Find({12, 3, 4})->at("CAT"), (std::vector<int>{0, 4, 13}));
    EXPECT_FALSE(pins->Find({12, 3, 0}));
}
