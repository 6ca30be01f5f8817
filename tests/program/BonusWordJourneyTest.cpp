#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "model/BonusWordList.h"
#include "save/DataInGame.h"
#include "support/EngineGlobals.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Bonus words level 1 opens with: listed words traceable on its first layer's first board, none of
// them an answer nor starting with one (the answer would be taken on its last letter mid-drag). Read
// from the built assets, so the journey follows the catalogue as it is.
std::vector<std::string> BonusWordsOfLevelOne() {
    const fs::path assets = BuiltAssets();
    std::set<std::string> answers;
    std::istringstream level(ReadFile(assets / "levels/1.txt"));
    std::string line;
    std::getline(level, line);  // the name
    while (std::getline(level, line))
        if (!line.empty()) answers.insert(line);
    const auto layout = LayerTemplateData::Parse(ReadFile(assets / "board/layer_template.json"));
    const auto positions = LevelPositionCodec::Decode(ReadFile(assets / "LevelPosition/1_Position.json"));
    if (!layout || !positions || positions->empty() || (*positions)[0].empty()) return {};
    std::map<std::pair<int, int>, int> indexAt;
    for (const auto& t : layout->tiles) indexAt[{t.x, t.y}] = t.index;
    std::map<int, std::string> letterOf;
    for (const auto& word : (*positions)[0][0])
        for (const auto& cell : word) letterOf[indexAt.at({cell.x, cell.y})] = cell.letter;
    const BonusWordList list = BonusWordList::FromText(ReadFile(assets / "words/english.txt"));

    std::set<std::string> found;
    std::vector<int> path;
    std::string spelled;
    std::function<void(int)> walk = [&](int tile) {
        if (!letterOf.count(tile) || std::find(path.begin(), path.end(), tile) != path.end()) return;
        path.push_back(tile);
        spelled += letterOf[tile];
        if (list.HasPrefix(spelled) && !answers.count(spelled)) {
            if (list.Contains(spelled)) found.insert(spelled);
            for (int next : layout->tiles[static_cast<std::size_t>(tile)].neighbours) walk(next);
        }
        spelled.resize(spelled.size() - letterOf[tile].size());
        path.pop_back();
    };
    for (const auto& [tile, letter] : letterOf) walk(tile);
    std::vector<std::string> words;
    for (const std::string& w : found) {
        const bool beginsWithAnswer = std::any_of(answers.begin(), answers.end(),
                                                  [&](const std::string& a) { return w.starts_with(a); });
        if (!beginsWithAnswer) words.push_back(w);
    }
    return words;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// The real program with no display, on its own store.
class BonusWordJourneyTest : public ::testing::Test {
protected:
    TempDir temp;
    const fs::path dir = temp.path();
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    fs::path Store() const { return dir / "data" / "velmora.sqlite"; }
    ProgramResult Script(const std::string& text) {
        return RunVelmoraScript(
            text, "--headless --seed 4 --now 2026-12-23T10:00 --data-dir " + (dir / "data").string(), dir);
    }
    DataInGame Profile() {
        engine::KeyValueStore store(Store());
        DataInGame d;
        std::string error;
        EXPECT_TRUE(DataInGame::Decode(store.GetString("Data"), DataInGame{}, d, &error)) << error;
        return d;
    }
};

constexpr const char* kStart = "wait 0.4\ntap Gift\nwait 0.7\ntap Claim\nwait 0.7\ntap Play\nwait 2.5\n";
constexpr const char* kLeave = "key back\nwait 0.5\nkey back\n";

// Nine bonus words by drag and one by keyboard fill the jar; the same word twice counts once; the
// level moves nothing on; a second start on the same store shows the jar and pays it through the
// flight when it fills.
TEST_F(BonusWordJourneyTest, BonusWordsFillTheJarByDragAndKeyboardAndAFullJarPays) {
    const std::vector<std::string> words = BonusWordsOfLevelOne();
    ASSERT_GE(words.size(), 11u) << "level 1's first board offers too few bonus words for this journey";

    std::string first = std::string(kStart) + "expect text BonusJar/Count \"0/10\"\n";
    for (int i = 0; i < 8; ++i) {
        first += "spell " + words[static_cast<std::size_t>(i)] + "\nwait 0.1\n";
        first += "expect text BonusJar/Count \"" + std::to_string(i + 1) + "/10\"\n";
        if (i == 0) first += "expect text SelectedWord \"" + words[0] + "\"\n";
        first += "wait 0.7\n";
    }
    first += "spell " + words[0] + "\nwait 0.1\nexpect text BonusJar/Count \"8/10\"\nwait 0.7\n";  // once a level
    first += "expect text HintPanel \"\"\n";  // no answer found
    first += "expect profile bonusJar 8\n";
    first += kLeave;
    const ProgramResult r1 = Script(first);
    ASSERT_EQ(r1.status, 0) << r1.out << r1.err;
    const DataInGame before = Profile();
    EXPECT_EQ(before.bonusJar, 8);
    EXPECT_EQ(before.lastLevel, 1);
    {
        engine::KeyValueStore store(Store());
        EXPECT_NE(store.GetString("LevelData_1").find("\"bonus\":[\"" + words[0] + "\",\"" + words[1] + "\""),
                  std::string::npos)
            << store.GetString("LevelData_1");
    }

    const std::string gold = std::to_string(before.gold);
    const std::string paid = std::to_string(before.gold + 30);
    std::string second = "wait 0.4\ntap Play\nwait 2.5\nexpect text BonusJar/Count \"8/10\"\n";
    second += "spell " + words[1] + "\nwait 0.1\nexpect text BonusJar/Count \"8/10\"\nwait 0.7\n";  // taken before
    second += "spell " + words[8] + "\nwait 0.1\nexpect text BonusJar/Count \"9/10\"\nwait 0.7\n";
    second += "expect text GoldText \"" + gold + "\"\n";
    second += "type " + Lower(words[9]) + "\nkey Enter\nwait 0.1\n";
    second += "expect text BonusJar/Count \"0/10\"\n";
    second += "expect profile gold " + paid + "\n";  // claimed at once, shown as the coins land
    second += "expect text GoldText \"" + gold + "\"\n";
    second += "wait 2\nexpect text GoldText \"" + paid + "\"\n";
    second += "spell " + words[10] + "\nwait 0.1\nexpect text BonusJar/Count \"1/10\"\n";
    second += kLeave;
    const ProgramResult r2 = Script(second);
    ASSERT_EQ(r2.status, 0) << r2.out << r2.err;
    const DataInGame after = Profile();
    EXPECT_EQ(after.bonusJar, 1);
    EXPECT_EQ(after.gold, before.gold + 30);
    EXPECT_EQ(after.lastLevel, 1);
}

}  // namespace
