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

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "levels/LayerTemplateData.h"
#include "levels/LevelPositionCodec.h"
#include "model/BonusWordList.h"
#include "save/DataInGame.h"
#include "support/EngineGlobals.h"
#include "support/JourneyFixture.h"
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

// Bonus words catalogue entry `index` opens with: listed words traceable on its first layer's first
// board, none of them an answer nor starting with one (the answer would be taken on its last letter
// mid-drag), in word order. Read from the built assets, so the journey follows the catalogue as it is.
std::vector<std::string> BonusWordsOfLevel(std::size_t index) {
    const fs::path assets = BuiltAssets();
    const auto catalogue = engine::ParseJson(ReadFile(assets / "levels/catalogue.json"));
    if (!catalogue || !catalogue->contains("levels") || (*catalogue)["levels"].size() <= index) return {};
    const auto& entry = (*catalogue)["levels"][index];
    std::set<std::string> answers;
    std::istringstream level(ReadFile(assets / (entry["textAsset"].get<std::string>() + ".txt")));
    std::string line;
    std::getline(level, line);  // the name
    while (std::getline(level, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) answers.insert(line);
    }
    const auto layout = LayerTemplateData::Parse(ReadFile(assets / "board/layer_template.json"));
    const auto positions = LevelPositionCodec::Decode(
        ReadFile(assets / "LevelPosition" / LevelPositionCodec::FileName(entry["ID"].get<int>())));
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

class BonusWordJourneyTest : public JourneyFixture {
protected:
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

std::string Counts(int n) { return "expect text BonusJar/Count \"" + std::to_string(n) + "/10\"\n"; }

// A fresh store: level 1's bonus words drop into the jar, once each, and find nothing. The same
// store later, moved on to a level with a full board: more by drag and one by keyboard fill the jar,
// which pays through the flight, and a word taken before counts nothing.
TEST_F(BonusWordJourneyTest, BonusWordsFillTheJarByDragAndKeyboardAndAFullJarPays) {
    const std::vector<std::string> first = BonusWordsOfLevel(0);
    ASSERT_FALSE(first.empty()) << "level 1's first board offers no bonus word";
    const int early = static_cast<int>(std::min<std::size_t>(first.size(), 2));
    // A later level whose opening board offers enough for the rest of the journey.
    std::size_t later = 30;
    std::vector<std::string> words;
    for (; later < 200; ++later)
        if ((words = BonusWordsOfLevel(later)).size() >= 11) break;
    ASSERT_GE(words.size(), 11u) << "no level offers enough bonus words on its opening board";

    std::string one = std::string(kStart) + Counts(0);
    for (int i = 0; i < early; ++i) {
        one += "spell " + first[static_cast<std::size_t>(i)] + "\nwait 0.1\n" + Counts(i + 1);
        if (i == 0) one += "expect text SelectedWord \"" + first[0] + "\"\n";
        one += "wait 0.7\n";
    }
    one += "spell " + first[0] + "\nwait 0.1\n" + Counts(early) + "wait 0.7\n";  // once a level
    one += "expect text HintPanel \"\"\n";                                     // no answer found
    one += "expect profile bonusJar " + std::to_string(early) + "\n" + kLeave;
    const ProgramResult r1 = Script(one);
    ASSERT_EQ(r1.status, 0) << r1.out << r1.err;
    DataInGame before = Profile();
    EXPECT_EQ(before.bonusJar, early);
    EXPECT_EQ(before.lastLevel, 1);
    {
        engine::KeyValueStore store(Store());
        EXPECT_NE(store.GetString("LevelData_1").find("\"bonus\":[\"" + first[0] + "\""), std::string::npos)
            << store.GetString("LevelData_1");
        // Progress made since, as a player would have: the next level to play is a later one.
        before.lastLevel = static_cast<int>(later) + 1;
        store.SetString("Data", engine::ToJsonText(before));
    }

    const std::string gold = std::to_string(before.gold);
    const std::string paid = std::to_string(before.gold + 30);
    std::string two = "wait 0.4\ntap Play\nwait 2.5\n";
    two += Counts(early);
    std::size_t next = 0;
    for (int count = early; count < 9; ++count)
        two += "spell " + words[next++] + "\nwait 0.1\n" + Counts(count + 1) + "wait 0.7\n";
    two += "spell " + words[0] + "\nwait 0.1\n" + Counts(9) + "wait 0.7\n";  // taken before
    two += "expect text GoldText \"" + gold + "\"\n";
    two += "type " + Lower(words[next++]) + "\nkey Enter\nwait 0.1\n" + Counts(0);
    two += "expect profile gold " + paid + "\n";  // claimed at once, shown as the coins land
    two += "expect text GoldText \"" + gold + "\"\n";
    two += "wait 2\nexpect text GoldText \"" + paid + "\"\n";
    two += "spell " + words[next++] + "\nwait 0.1\n" + Counts(1) + kLeave;
    const ProgramResult r2 = Script(two);
    ASSERT_EQ(r2.status, 0) << r2.out << r2.err;
    const DataInGame after = Profile();
    EXPECT_EQ(after.bonusJar, 1);
    EXPECT_EQ(after.gold, before.gold + 30);
    EXPECT_EQ(after.lastLevel, static_cast<int>(later) + 1);  // bonus words move nothing on
}

}  // namespace
