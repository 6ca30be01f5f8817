/*
 * Checks how a level turns its text files and its saved progress into one word list. Each test
 * writes level files into a temporary resource root, builds a LevelData that points at them, and
 * then drives it through SetUp, FoundWord, LoadFoundWord or ClearDataWhenReplay. Results are read
 * from the word list in memory and from the string stored in engine::Prefs under "LevelData_" plus
 * the level's ID. That string is the only thing that passes from one LevelData object to the next,
 * so tests of loading write it, or have FoundWord write it, before they call LoadFoundWord.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/LevelData.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "save/JsonArray.h"
#include "support/BuildPaths.h"

namespace {

// Level files are written into a temporary resource root, so the real loading path is exercised.
class LevelDataTest : public EngineFixture {
protected:
    // The base fixture is set up first; only then is the resource root pointed at the temporary
    // directory, so that "levels/..." paths resolve to files written by the test.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetRoot(dir.path());
    }
    // The resource root is static state that outlives the fixture, while the directory belongs to
    // this one test. It is put back here so that later tests do not load from this test's
    // directory.
    void TearDown() override {
        engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
        EngineFixture::TearDown();
    }
    // Writes "levels/<id>.txt" and returns a level that has not read it yet; the caller decides
    // when reading happens. The name "authored" is a marker that the first line of the file must
    // replace. A second call with the same id overwrites the files, which some tests use to
    // imitate a later run. Without hints no hint file is written and levelHintAsset keeps its
    // default, which is not the same as an empty hint file.
    LevelData Level(int id, const std::string& words, std::optional<std::string> hints = std::nullopt) {
        const std::string base = "levels/" + std::to_string(id);
        dir.Write(base + ".txt", words);
        LevelData level;
        level.ID = id;
        level.levelName = "authored";
        level.textAsset = TextAsset::FromPath(base);
        if (hints) {
            dir.Write(base + "_hint.txt", *hints);
            level.levelHintAsset = TextAsset::FromPath(base + "_hint");
        }
        return level;
    }

    TempDir dir;
};

using Words = std::vector<std::pair<std::string, std::string>>;  // (word, hint)

// Reduces a level to its texts so that order, count and pairing are compared at once. The
// completed flag and hintShow are left out and need their own checks.
Words WordsOf(const LevelData& level) {
    Words out;
    for (const auto& w : level.wordsInLevel) out.emplace_back(w.word, w.wordHint);
    return out;
}

struct ReadCase {
    const char* what;
    std::string words;
    std::optional<std::string> hints;
    std::string name;
    Words expected;
};

TEST_F(LevelDataTest, ReadsWordAndHintFiles) {
    const std::vector<ReadCase> cases = {
        {"trailing line feed adds no word", "Farm\nCOW\nPIG\n", "Farm\nmoo\noink\n", "Farm", {{"COW", "moo"}, {"PIG", "oink"}}},
        {"CR LF line ends lose the CR in name, words and hints", "Farm\r\nCOW\r\nPIG\r\n",
         "Farm\r\nmoo\r\noink\r\n", "Farm", {{"COW", "moo"}, {"PIG", "oink"}}},
        {"a CR inside a line is kept where it is text", "Fa\rrm\nCOW\n", "x\nm\roo", "Fa\rrm", {{"COW", "m\roo"}}},
        {"empty lines skipped, hint line numbers kept", "Farm\nCOW\n\n\nPIG", "x\nmoo\nskip1\nskip2\noink",
         "Farm", {{"COW", "moo"}, {"PIG", "oink"}}},
        {"all Unicode white space dropped anywhere in the line",
         "N\nICE CREAM\n\tHOT\xC2\xA0" "DOG \n\xE3\x80\x80SUN\xE2\x80\x83RISE", "N\na\nb\nc", "N",
         {{"ICECREAM", "a"}, {"HOTDOG", "b"}, {"SUNRISE", "c"}}},
        {"a white-space-only line is a word with no letters", "N\n \t\nCOW", "N\nh1\nh2", "N", {{"", "h1"}, {"COW", "h2"}}},
        {"no hint file", "N\nCOW\nPIG", std::nullopt, "N", {{"COW", ""}, {"PIG", ""}}},
        {"hint file shorter than the word list", "N\nCOW\nPIG\nHEN", "N\nmoo", "N", {{"COW", "moo"}, {"PIG", ""}, {"HEN", ""}}},
        {"letters and case kept", "Kış\nçiğ Köfte\nİĞNE", "K\nh\ni", "Kış", {{"çiğKöfte", "h"}, {"İĞNE", "i"}}},
        {"name line untrimmed", "  Farm \nCOW", std::nullopt, "  Farm ", {{"COW", ""}}},
    };
    // Raised before use, so the cases run as levels 101, 102 and so on, each with files of its
    // own.
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData level = Level(++id, c.words, c.hints);
        level.SetUp();
        EXPECT_EQ(level.levelName, c.name);
        EXPECT_EQ(WordsOf(level), c.expected);
        for (const auto& w : level.wordsInLevel) {
            EXPECT_FALSE(w.completed);
            EXPECT_EQ(w.hintShow, 0);
        }
    }
}

TEST_F(LevelDataTest, ReadsWordsOnlyOnce) {
    LevelData level = Level(1, "N\nCOW");
    level.SetUp();
    // The new text differs in name, words and word count, so a second read shows up whether it
    // would replace the list or append to it.
    dir.Write("levels/1.txt", "Changed\nPIG\nHEN");
    level.SetUp();
    EXPECT_EQ(level.levelName, "N");
    EXPECT_EQ(WordsOf(level), (Words{{"COW", ""}}));
}

// The stored text is compared character by character, so the key, the "private_ad" wrapper, the
// member names and their order are all part of the save format. Changing any of them fails here.
TEST_F(LevelDataTest, FoundWordsKeyHasTheWrapperFormAndRoundTrips) {
    LevelData level = Level(7, "N\nCOW\nPIG", "N\nmoo \"cow\"\noink");
    level.SetUp();
    // Set directly on the word, which stores nothing by itself. It reaches the save because
    // FoundWord writes the whole list, not just the word that was found.
    level.wordsInLevel[1].hintShow = 2;
    level.FoundWord("COW");
    EXPECT_EQ(engine::Prefs::GetString("LevelData_7"),
              R"({"private_ad":[{"word":"COW","hintShow":0,"wordHint":"moo \"cow\"","completed":true},)"
              R"({"word":"PIG","hintShow":2,"wordHint":"oink","completed":false}]})");

    // A later run reads the saved state back onto the same words.
    LevelData again = Level(7, "N\nCOW\nPIG", "N\nmoo \"cow\"\noink");
    // Called without SetUp before it: LoadFoundWord has to fill the word list from the files
    // itself before it applies the saved state.
    again.LoadFoundWord();
    ASSERT_EQ(again.wordsInLevel.size(), 2u);
    EXPECT_TRUE(again.wordsInLevel[0].completed);
    EXPECT_EQ(again.wordsInLevel[0].wordHint, "moo \"cow\"");
    EXPECT_FALSE(again.wordsInLevel[1].completed);
    EXPECT_EQ(again.wordsInLevel[1].hintShow, 2);
}

// After a content update the level's words are still its files' words, so it can be won; what was
// saved passes word by word to the words it still has.
TEST_F(LevelDataTest, SavedStateCarriesOverWordByWordOntoTheFilesWords) {
    // Builds a save through the same JsonArray code that the tests read saves back with. Each
    // entry carries the hint "an old clue", which is in none of the level files and so reveals a
    // hint taken from the save.
    auto saved = [](std::vector<std::tuple<const char*, int, bool>> words) {
        std::vector<WordData> list;
        for (auto [word, hints, found] : words) {
            WordData w;
            w.word = word;
            w.hintShow = hints;
            w.completed = found;
            w.wordHint = "an old clue";
            list.push_back(std::move(w));
        }
        return JsonArray::ToJson(list);
    };
    using State = std::vector<std::tuple<std::string, int, bool>>;  // (word, hint letters, found)
    struct Case {
        const char* what;
        std::string words;
        std::string saved;
        State expected;
    };
    // Matching goes by word text, not by index. For a word that stands twice, the first saved
    // entry goes to its first place and the second to its next: COW (1, found) lands on index 0
    // and COW (2, not found) on index 2, with PIG between them untouched. The hint count is
    // limited to 0 up to the word's length, so 99 becomes 3 for COW and -5 becomes 0 for PIG.
    const std::vector<Case> cases = {
        {"a word replaced", "N\nCOW\nHEN", saved({{"COW", 0, true}, {"PIG", 2, false}}), {{"COW", 0, true}, {"HEN", 0, false}}},
        {"words reordered", "N\nCOW\nPIG", saved({{"PIG", 1, true}, {"COW", 2, false}}), {{"COW", 2, false}, {"PIG", 1, true}}},
        {"a saved list of no words", "N\nCOW\nPIG", R"({"private_ad":[]})", {{"COW", 0, false}, {"PIG", 0, false}}},
        {"only foreign words saved", "N\nCOW\nPIG", saved({{"DOG", 1, true}}), {{"COW", 0, false}, {"PIG", 0, false}}},
        {"a word added", "N\nCOW\nPIG\nHEN", saved({{"COW", 0, true}, {"PIG", 0, true}}),
         {{"COW", 0, true}, {"PIG", 0, true}, {"HEN", 0, false}}},
        {"a twice-standing word pairs entry by entry", "N\nCOW\nPIG\nCOW", saved({{"COW", 1, true}, {"COW", 2, false}}),
         {{"COW", 1, true}, {"PIG", 0, false}, {"COW", 2, false}}},
        {"hint letters kept inside the word", "N\nCOW\nPIG", saved({{"COW", 99, false}, {"PIG", -5, false}}),
         {{"COW", 3, false}, {"PIG", 0, false}}},
    };
    int id = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The id is raised here, and the level built next uses the same value, so the save must be
        // stored first to sit under that level's key.
        engine::Prefs::SetString("LevelData_" + std::to_string(++id), c.saved);
        LevelData level = Level(id, c.words, "N\nclue 1\nclue 2\nclue 3");
        level.LoadFoundWord();
        State state;
        for (const auto& w : level.wordsInLevel) state.emplace_back(w.word, w.hintShow, w.completed);
        EXPECT_EQ(state, c.expected);
        for (const auto& w : level.wordsInLevel) EXPECT_NE(w.wordHint, "an old clue");
    }
}

// Saves written while a word still carried its clue-line link hold a "LevelHint" member of any form.
TEST_F(LevelDataTest, AnyLevelHintValueIsAcceptedWhenRead) {
    // The entries also lack hintShow and wordHint, and two of them lack completed. Absent members
    // must not make a save unreadable.
    engine::Prefs::SetString("LevelData_3",
                             R"({"private_ad":[{"word":"A","completed":true,"LevelHint":{"instanceID":4711}},)"
                             R"({"word":"B","LevelHint":null},{"word":"C","LevelHint":"whatever"}]})");
    LevelData level = Level(3, "N\nA\nB\nC");
    level.SetUp();
    level.LoadFoundWord();
    ASSERT_EQ(level.wordsInLevel.size(), 3u);
    EXPECT_TRUE(level.wordsInLevel[0].completed);
    EXPECT_EQ(level.wordsInLevel[2].word, "C");
    // An undecodable save also leaves a playable level with three words, so the absence of this
    // error is what shows that the save was really read.
    EXPECT_FALSE(engine::Log::Contains("cannot be read", engine::LogLevel::Error));
}

// With nothing stored, loading clears progress already set in memory instead of keeping it, and
// the words stay. Loading must not create the key either.
TEST_F(LevelDataTest, NoSavedWordsResetsTheFileWords) {
    LevelData level = Level(2, "N\nCOW\nPIG");
    level.SetUp();
    level.wordsInLevel[0].completed = true;
    level.wordsInLevel[1].hintShow = 3;
    level.LoadFoundWord();
    EXPECT_EQ(WordsOf(level), (Words{{"COW", ""}, {"PIG", ""}}));
    EXPECT_FALSE(level.wordsInLevel[0].completed);
    EXPECT_EQ(level.wordsInLevel[1].hintShow, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("LevelData_2"));
}

TEST_F(LevelDataTest, UndecodableSavedWordsAreKeptAsideAndTheLevelStartsFresh) {
    AllowLog("cannot be read");
    // Covers text that is not JSON, a wrong outer shape, a missing or mistyped list, mistyped
    // members, numbers too large for the field and very deep nesting. 4294967296 is 2 to the power
    // 32, so cutting it to 32 bits would give a believable 0 instead of a failure. The last entry
    // shows that the freedom given to "LevelHint" values does not extend to 5000 nested arrays.
    const std::vector<std::string> broken = {
        "not json", "[1,2]", "{}", R"({"other":[]})", R"({"private_ad":5})", R"({"private_ad":[{"word":1}]})",
        R"({"private_ad":[7]})", R"({"private_ad":[{"word":"COW","completed":"yes"}]})",
        R"({"private_ad":[{"word":"COW","hintShow":1e40}]})", R"({"private_ad":[{"word":"COW","hintShow":4294967296}]})",
        R"({"private_ad":[{"word":"COW","LevelHint":)" + std::string(5000, '[') + std::string(5000, ']') + "}]}",
    };
    // Each bad save gets a kept copy of its own: none is written over by the next.
    for (std::size_t i = 0; i < broken.size(); ++i) {
        const std::string& text = broken[i];
        // The first copy has no number and the second ends in "_2", so index 10 is kept under
        // "LevelData_5_unreadable_11".
        const std::string kept = i == 0 ? "LevelData_5_unreadable" : "LevelData_5_unreadable_" + std::to_string(i + 1);
        SCOPED_TRACE(text);
        // The first message looked for below is the same in every round, so without clearing, a
        // line from an earlier round would satisfy the check.
        engine::Log::Clear();
        engine::Prefs::SetString("LevelData_5", text);
        LevelData level = Level(5, "N\nCOW\nPIG");
        level.SetUp();
        // Progress set before loading proves that a failed read resets the words and does not just
        // leave them as they were.
        level.wordsInLevel[0].completed = true;
        level.LoadFoundWord();
        EXPECT_EQ(WordsOf(level), (Words{{"COW", ""}, {"PIG", ""}}));
        EXPECT_FALSE(level.wordsInLevel[0].completed);
        EXPECT_TRUE(engine::Log::Contains("[LevelData] Saved found words of level 5 cannot be read", engine::LogLevel::Error));
        EXPECT_TRUE(engine::Log::Contains("kept under \"" + kept + "\"", engine::LogLevel::Error));
        EXPECT_EQ(engine::Prefs::GetString(kept), text);
        EXPECT_EQ(engine::Prefs::GetString("LevelData_5"), text);  // left for the first save to replace
    }
    // Checked again after the last round, because a copy that was right in its own round could
    // still have been overwritten by a later one.
    for (std::size_t i = 0; i < broken.size(); ++i)
        EXPECT_EQ(engine::Prefs::GetString(i == 0 ? "LevelData_5_unreadable" : "LevelData_5_unreadable_" + std::to_string(i + 1)),
                  broken[i]);
}

// FoundWord marks every entry with the same text, unlike loading, which hands saved entries out
// one by one. Both marks must also be in the stored list, not just in memory.
TEST_F(LevelDataTest, DuplicateWordIsFoundInBothPlacesAtOnce) {
    LevelData level = Level(4, "N\nCOW\nPIG\nCOW");
    level.SetUp();
    level.FoundWord("COW");
    EXPECT_TRUE(level.wordsInLevel[0].completed);
    EXPECT_FALSE(level.wordsInLevel[1].completed);
    EXPECT_TRUE(level.wordsInLevel[2].completed);
    std::vector<WordData> saved;
    ASSERT_TRUE(JsonArray::TryFromJson(engine::Prefs::GetString("LevelData_4"), saved));
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_TRUE(saved[0].completed && saved[2].completed);
    // Comparison is exact: another case is another word.
    level.FoundWord("pig");
    EXPECT_FALSE(level.wordsInLevel[1].completed);
}

// Checks the stored list, not the object, since a reset kept only in memory would bring the old
// progress back on the next load. The words stay in the save; only their completed flags and hint
// counts go back to the start.
TEST_F(LevelDataTest, ReplayResetIsWrittenAtOnce) {
    LevelData level = Level(6, "N\nCOW\nPIG");
    level.SetUp();
    level.FoundWord("COW");
    level.wordsInLevel[1].hintShow = 1;
    level.ClearDataWhenReplay();
    std::vector<WordData> saved;
    ASSERT_TRUE(JsonArray::TryFromJson(engine::Prefs::GetString("LevelData_6"), saved));
    ASSERT_EQ(saved.size(), 2u);
    for (const auto& w : saved) {
        EXPECT_FALSE(w.completed);
        EXPECT_EQ(w.hintShow, 0);
    }
    EXPECT_EQ(saved[0].word, "COW");
}


// Needs no fixture or files, because the name comes from the path alone: what follows the last
// slash, with a suffix such as "_hint" kept, or the whole path when it has no slash.
TEST(TextAssetTest, NameIsTheLastPathSegment) {
    EXPECT_EQ(TextAsset::FromPath("levels/7").name, "7");
    EXPECT_EQ(TextAsset::FromPath("levels/12_hint").name, "12_hint");
    EXPECT_EQ(TextAsset::FromPath("30").name, "30");
}

}  // namespace
