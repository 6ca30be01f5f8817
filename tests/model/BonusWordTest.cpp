#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "model/BonusWordList.h"
#include "model/GameSession.h"
#include "save/LevelProgressSave.h"
#include "save/ProfileSave.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"
#include "support/BuildPaths.h"

// The bonus-word rule on a store and a small catalogue, with no scene at all.
namespace {

TEST(BonusWordListTest, KeepsWholeWordsOfFourLettersOrMoreUpperCased) {
    const BonusWordList list = BonusWordList::FromText("frock\r\nGlide\ncat\nit's\ncafé\nswirl\nswirl\nx2yz\n\nloot");
    struct Case {
        const char* word;
        bool listed;
    } cases[] = {
        {"FROCK", true}, {"GLIDE", true}, {"SWIRL", true}, {"LOOT", true},  // CR LF and any case read alike
        {"CAT", false},                                                       // too short to be a bonus word
        {"ITS", false},  {"IT'S", false}, {"CAFÉ", false}, {"X2YZ", false},  // other letters: left out
        {"frock", false},                                                     // tiles spell upper-case
        {"FROC", false}, {"FROCKS", false},
    };
    for (const Case& c : cases) EXPECT_EQ(list.Contains(c.word), c.listed) << c.word;
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(list.HasPrefix("FRO"));
    EXPECT_TRUE(list.HasPrefix("LOOT"));
    EXPECT_FALSE(list.HasPrefix("LOOTS"));
    EXPECT_FALSE(list.HasPrefix("ZZ"));
}

class BonusWordTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Start({MakeLevel(1, {"GOAT", "FROCKS", "DUPE"}), MakeLevel(2, {"SWIRL"})});
        session.UseBonusWords(&words);
        session.bonusJarChanged.AddListener([this](int count) { jarEvents.push_back(count); });
        session.wordFound.AddListener([this](const std::string& w) { found.push_back(w); });
    }
    void Play(int index) {
        ASSERT_TRUE(session.SelectLevel(index));
        session.BeginPlay();
    }
    std::vector<std::string> StoredBonus(int id) {
        std::vector<WordData> saved;
        std::vector<std::string> bonus;
        LevelProgressSave::LoadFoundWords(id, saved, &bonus);
        return bonus;
    }

    BonusWordList words = BonusWordList::FromText(
        "goat\nfrock\nfrocks\nswirl\nglide\nloot\nrush\nbare\nmoat\nboat\ncoat\nstoat\ntoga\ntoad\ndupe");
    std::vector<int> jarEvents;
    std::vector<std::string> found;
};

TEST_F(BonusWordTest, OnlyAListedWordThatIsNoAnswerOfTheLevelIsABonusWord) {
    EXPECT_FALSE(session.IsBonusWord("FROCK"));  // no level in play
    Play(0);
    session.FindWord("DUPE");
    struct Case {
        const char* word;
        bool bonus;
    } cases[] = {
        {"FROCK", true},    // listed, traced, not an answer
        {"GLIDE", true},
        {"SWIRL", true},    // the answer of another level is this level's bonus word
        {"GOAT", false},    // an answer, unfound
        {"DUPE", false},    // an answer already found: never a bonus word, not even a second time
        {"FROCKS", false},  // an answer of another layer is still an answer
        {"ZORB", false},    // not a word of the list
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(session.IsBonusWord(c.word), c.bonus) << c.word;
    BonusWordList shortWords = BonusWordList::FromText("cat\n");
    session.UseBonusWords(&shortWords);
    EXPECT_FALSE(session.IsBonusWord("CAT"));  // three letters are never enough
}

TEST_F(BonusWordTest, ABonusWordCountsOncePerLevelAndIsSavedWithTheLevelAndTheJar) {
    Play(0);
    EXPECT_EQ(session.TakeBonusWord("FROCK"), GameSession::Bonus::Taken);
    EXPECT_EQ(session.TakeBonusWord("FROCK"), GameSession::Bonus::TakenBefore);
    EXPECT_EQ(session.TakeBonusWord("GLIDE"), GameSession::Bonus::Taken);
    EXPECT_EQ(session.TakeBonusWord("GOAT"), GameSession::Bonus::None);
    EXPECT_EQ(session.TakeBonusWord("ZORB"), GameSession::Bonus::None);
    EXPECT_EQ(session.BonusJar(), 2);
    EXPECT_EQ(jarEvents, (std::vector<int>{1, 2}));
    EXPECT_EQ(Stored().bonusJar, 2);
    EXPECT_EQ(StoredBonus(1), (std::vector<std::string>{"FROCK", "GLIDE"}));
    // Nothing of the level moved: no answer found, nothing won.
    EXPECT_TRUE(found.empty());
    for (const WordData& w : catalogue[0].wordsInLevel) EXPECT_FALSE(w.completed) << w.word;
    EXPECT_FALSE(catalogue[0].IsLevelCompleted());

    // The same word in another level is that level's own.
    Play(1);
    EXPECT_EQ(session.TakeBonusWord("FROCK"), GameSession::Bonus::Taken);
    EXPECT_EQ(session.BonusJar(), 3);
}

TEST_F(BonusWordTest, AReplayAndAFreshStartKeepTheLevelsBonusWords) {
    Play(0);
    session.TakeBonusWord("FROCK");
    session.FindWord("GOAT");
    for (const char* w : {"FROCKS", "DUPE"}) session.FindWord(w);
    session.WinLevel();
    ASSERT_TRUE(catalogue[0].IsLevelCompleted());

    // The replay clears the found words; the bonus word stays taken and stays saved.
    Play(0);
    for (const WordData& w : catalogue[0].wordsInLevel) EXPECT_FALSE(w.completed) << w.word;
    EXPECT_EQ(session.TakeBonusWord("FROCK"), GameSession::Bonus::TakenBefore);
    EXPECT_EQ(StoredBonus(1), (std::vector<std::string>{"FROCK"}));

    // A new session on the same store (the game started again) reads them back.
    std::vector<LevelData> again = {MakeLevel(1, {"GOAT", "FROCKS", "DUPE"}), MakeLevel(2, {"SWIRL"})};
    GameSession next;
    next.Attach(settings, again);
    ASSERT_TRUE(next.LoadProfile(kToday));
    next.UseBonusWords(&words);
    ASSERT_TRUE(next.SelectLevel(0));
    EXPECT_EQ(next.BonusJar(), 1);
    EXPECT_EQ(next.TakeBonusWord("FROCK"), GameSession::Bonus::TakenBefore);
    EXPECT_EQ(next.TakeBonusWord("LOOT"), GameSession::Bonus::Taken);
}

TEST_F(BonusWordTest, ASaveFromBeforeBonusWordsLoadsAndGainsTheMemberOnceOneIsTaken) {
    engine::Prefs::SetString("LevelData_1",
                             R"({"private_ad":[{"word":"GOAT","hintShow":2,"wordHint":"","completed":true,)"
                             R"("LevelHint":{"instanceID":0}}]})");
    engine::Prefs::SetString("Data", R"({"gold":77,"lastLevel":1})");
    ASSERT_TRUE(session.LoadProfile(kToday));
    EXPECT_EQ(session.Profile().bonusJar, 0);
    Play(0);
    EXPECT_TRUE(catalogue[0].wordsInLevel[0].completed);
    EXPECT_EQ(catalogue[0].wordsInLevel[0].hintShow, 2);
    EXPECT_TRUE(catalogue[0].bonusWords.empty());
    // Saving the words alone writes the record as it always was.
    session.FindWord("DUPE");
    EXPECT_EQ(engine::Prefs::GetString("LevelData_1", "").find("bonus"), std::string::npos);
    session.TakeBonusWord("MOAT");
    EXPECT_EQ(StoredBonus(1), (std::vector<std::string>{"MOAT"}));
    // Entries that are not texts are skipped, the rest of the record still read.
    engine::Prefs::SetString("LevelData_2", R"({"private_ad":[],"bonus":["LOOT",7,null,"RUSH"]})");
    EXPECT_EQ(StoredBonus(2), (std::vector<std::string>{"LOOT", "RUSH"}));
}

TEST_F(BonusWordTest, EveryTenthBonusWordEmptiesTheJarAndPaysInTheSameSave) {
    Play(0);
    EXPECT_EQ(session.ClaimBonusJar(), 0);  // nothing due
    const int gold = session.Profile().gold;
    const char* ten[] = {"FROCK", "GLIDE", "SWIRL", "LOOT", "RUSH", "BARE", "MOAT", "BOAT", "COAT", "STOAT"};
    for (int i = 0; i < 9; ++i) {
        int paid = -1;
        ASSERT_EQ(session.TakeBonusWord(ten[i], &paid), GameSession::Bonus::Taken) << ten[i];
        EXPECT_EQ(paid, 0) << ten[i];
    }
    EXPECT_EQ(Stored().gold, gold);
    int paid = -1;
    ASSERT_EQ(session.TakeBonusWord(ten[9], &paid), GameSession::Bonus::Taken);
    EXPECT_EQ(paid, GameSession::kBonusJarGold);
    EXPECT_EQ(session.BonusJar(), 0);
    EXPECT_EQ(session.ClaimBonusJar(), 0);  // once
    const DataInGame stored = Stored();
    EXPECT_EQ(stored.gold, gold + GameSession::kBonusJarGold);
    EXPECT_EQ(stored.bonusJar, 0);
    EXPECT_EQ(StoredBonus(1).size(), 10u);
    EXPECT_EQ(jarEvents, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    // A word taken before pays nothing; the next new one starts the next jar.
    EXPECT_EQ(session.TakeBonusWord(ten[0], &paid), GameSession::Bonus::TakenBefore);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(session.TakeBonusWord("TOGA", &paid), GameSession::Bonus::Taken);
    EXPECT_EQ(session.BonusJar(), 1);
}

// A jar saved fuller than play leaves it (a hand-edited save) pays one jar a claim.
TEST_F(BonusWordTest, AJarSavedFullPaysOneJarAClaim) {
    engine::Prefs::SetString("Data", R"({"gold":50,"lastLevel":1,"bonusJar":23})");
    ASSERT_TRUE(session.LoadProfile(kToday));
    EXPECT_EQ(session.ClaimBonusJar(), GameSession::kBonusJarGold);
    EXPECT_EQ(session.ClaimBonusJar(), GameSession::kBonusJarGold);
    EXPECT_EQ(session.ClaimBonusJar(), 0);
    EXPECT_EQ(Stored().bonusJar, 3);
    EXPECT_EQ(Stored().gold, 50 + 2 * GameSession::kBonusJarGold);
}

// Daily play saves the profile at once like any play, the jar and what it pays included; the words
// it takes are the challenge's own and stay out of the level's saved record.
TEST_F(BonusWordTest, DailyPlaySavesTheJarAtOnceAndKeepsItsWordsToItself) {
    session.SaveProfile();
    const int gold = Stored().gold;
    Play(1);
    session.SetDailyChallengeMode(true);
    session.ChangeGold(-5);
    const char* ten[] = {"FROCK", "GLIDE", "LOOT", "RUSH", "BARE", "MOAT", "BOAT", "COAT", "STOAT", "TOGA"};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(session.TakeBonusWord(ten[i]), GameSession::Bonus::Taken);
    EXPECT_EQ(Stored().bonusJar, 3);
    EXPECT_EQ(Stored().gold, gold - 5);
    int paid = 0;
    for (int i = 3; i < 10; ++i) ASSERT_EQ(session.TakeBonusWord(ten[i], &paid), GameSession::Bonus::Taken);
    EXPECT_EQ(paid, GameSession::kBonusJarGold);
    EXPECT_EQ(Stored().bonusJar, 0);
    EXPECT_EQ(Stored().gold, gold - 5 + GameSession::kBonusJarGold);
    EXPECT_EQ(session.Profile().gold, gold - 5 + GameSession::kBonusJarGold);
    EXPECT_EQ(StoredBonus(2).size(), 0u);
    session.ClaimDailyChallenge(kToday);
    EXPECT_EQ(Stored().gold, gold - 5 + GameSession::kBonusJarGold + settings.GOLD_REWARD_DAILY_CHALLENGE);
    EXPECT_EQ(Stored().bonusJar, 0);
}

// The shipped list, as the build made it from the system's word lists.
TEST(ShippedBonusWordsTest, HoldsEverydayWordsAndNoNamesOrOffensiveWords) {
    ResetEngineGlobals(7);
    const BonusWordList& list = BonusWordList::Shipped();
    ASSERT_GT(list.size(), 50000u);
    for (const char* w : {"FROCK", "GLIDE", "SWIRL", "LOOT", "RUSH", "BARE", "VAPOUR", "VAPOR", "COLOUR"})
        EXPECT_TRUE(list.Contains(w)) << w;
    for (const char* w : {"LONDON", "ALICE", "CAT", "ZZZZZZ"}) EXPECT_FALSE(list.Contains(w)) << w;
    std::ifstream offensive(std::filesystem::path(VELMORA_SOURCE_ASSETS) / "words/offensive.txt");
    std::string line;
    while (std::getline(offensive, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::string upper;
        for (char c : line) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_FALSE(list.Contains(upper)) << line;
    }
    RestoreEngineGlobals();
}

// The browser's page writes the list in after the first frame: words count once it is there, not
// refused for the rest of the game because the first look found nothing.
TEST(ShippedBonusWordsTest, AListArrivingAfterTheStartCountsFromThen) {
    ResetEngineGlobals(7);
    TempDir root;
    engine::Resources::SetRoot(root.path());
    EXPECT_FALSE(BonusWordList::Shipped().Contains("FROCK"));
    root.Write("words/english.txt", "frock\nglide\n");
    engine::Resources::FileArrived();
    EXPECT_TRUE(BonusWordList::Shipped().Contains("FROCK"));
    EXPECT_EQ(BonusWordList::Shipped().size(), 2u);
    RestoreEngineGlobals();
}

// scripts/make_word_list.py, the build step that makes the list.
TEST(MakeWordListTest, KeepsPlainLowerCaseWordsAndDropsTheOffensiveWithTheirInflections) {
    TempDir dir;
    const auto british = dir.Write("british", "Alice\nalice's\nfrock\nfrock's\ncat\ncolour\nbadword\nbadwords\nduped\n");
    const auto american = dir.Write("american", "color\nfrock\nbadwording\nbadwordy\nbadwordish\ncafé\nduping\nduplex\n");
    const auto offensive = dir.Write("offensive.txt", "# one a line\nbadword\ndupe\n");
    const std::filesystem::path script = std::filesystem::path(VELMORA_SOURCE_ASSETS).parent_path() /
                                         "scripts/make_word_list.py";
    auto run = [&](const std::filesystem::path& filter) {
        const auto out = dir.path() / "english.txt";
        const std::string command = "python3 '" + script.string() + "' '" + out.string() + "' '" + filter.string() +
                                    "' '" + british.string() + "' '" + american.string() + "' > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // "badwordish" and "duplex" are words of their own, not inflections, so they stay.
    EXPECT_EQ(run(offensive), "badwordish\ncolor\ncolour\nduplex\nfrock\n");
    // Without a filter list (before it is shipped) nothing is filtered.
    EXPECT_EQ(run(dir.path() / "none.txt"),
              "badword\nbadwording\nbadwordish\nbadwords\nbadwordy\ncolor\ncolour\nduped\nduping\nduplex\nfrock\n");
}

}  // namespace
