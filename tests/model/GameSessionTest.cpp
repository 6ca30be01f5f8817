#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "model/GameSession.h"
#include "save/AchievementSave.h"
#include "save/JsonArray.h"
#include "save/ProfileSave.h"
#include "support/SessionFixture.h"

// The rules on a store and a two-level catalogue, with no scene at all.
namespace {

// A reward claimed, doubled with the video watched, or doubled with it closed early: what each pays.
struct DoubleCase {
    const char* what;
    bool doubled;
    bool videoEnds;
    int paidAfter;
};
std::array<DoubleCase, 3> DoubleCases(int base) {
    return {{{"claimed", false, false, base},
             {"doubled, the video watched", true, true, 2 * base},
             {"doubled, the video closed early", true, false, base}}};
}

class GameSessionTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        settings.COMPLETED_STAGES_EARN_GOLD = 2;
        settings.GOLD_REWARD_COMPLETED_WORD = 60;
        settings.GOLD_REWARD_DAILY_CHALLENGE = 45;
        // The rules are counted from an empty first profile, not the shipped one's gold and boosters.
        settings.dataDefaultFirstPlayGame.gold = 0;
        settings.dataDefaultFirstPlayGame.boosterShuffle = 0;
        settings.dataDefaultFirstPlayGame.boosterWordHintTile = 0;
        settings.dataDefaultFirstPlayGame.boosterShowFullWord = 0;
        Start({MakeLevel(1, {"CAT", "DOG"}), MakeLevel(2, {"SUN"})});
        session.goldChanged.AddListener([this](int gold) { golds.push_back(gold); });
        session.levelWon.AddListener([this](const GameSession::Win& w) { wins.push_back(w); });
    }
    void Play(int index, bool daily) {
        ASSERT_TRUE(session.SelectLevel(index));
        session.SetDailyChallengeMode(daily);
        session.BeginPlay();
    }

    std::vector<int> golds;
    std::vector<GameSession::Win> wins;
};

TEST_F(GameSessionTest, AFreshProfileStartsFromTheFirstStartValuesWithTodaysGift) {
    EXPECT_EQ(session.Profile().lastLevel, 1);
    EXPECT_EQ(session.Profile().dayGift, 14);
    EXPECT_EQ(session.Profile().monthGift, 3);
    EXPECT_EQ(session.Profile().yearGift, 2026);
    EXPECT_FALSE(session.SelectLevel(2));  // no such entry: the level in play stays
    EXPECT_EQ(session.CurrentLevel(), nullptr);
}

// A closed scene's controller takes its catalogue with it; only the newest attachment is let go of.
TEST_F(GameSessionTest, DetachLetsGoOfTheAttachedCatalogueOnly) {
    Play(0, false);
    ASSERT_NE(session.CurrentLevel(), nullptr);
    const GameSettings older;
    session.Detach(older);  // a controller replaced earlier
    EXPECT_TRUE(session.Attached());
    EXPECT_NE(session.CurrentLevel(), nullptr);
    session.Detach(settings);
    EXPECT_FALSE(session.Attached());
    EXPECT_EQ(session.CurrentLevel(), nullptr);
    EXPECT_TRUE(session.Layers().empty());
}

TEST_F(GameSessionTest, WordCheckAcceptsOnlyAnUnfoundWordOfTheLayer) {
    Play(0, false);
    std::vector<WordData*> layer;
    for (WordData& w : session.CurrentLevel()->wordsInLevel) layer.push_back(&w);
    std::vector<std::string> found;
    session.wordFound.AddListener([&](const std::string& w) { found.push_back(w); });

    EXPECT_TRUE(GameSession::IsUnfoundWord(layer, "CAT"));
    EXPECT_FALSE(GameSession::IsUnfoundWord(layer, "CA"));
    EXPECT_FALSE(GameSession::IsUnfoundWord(layer, "SUN"));  // another level's
    session.FindWord("CAT");
    EXPECT_FALSE(GameSession::IsUnfoundWord(layer, "CAT"));
    EXPECT_EQ(found, std::vector<std::string>{"CAT"});
    EXPECT_NE(store.GetString("LevelData_1").find("\"completed\":true"), std::string::npos);
}

TEST_F(GameSessionTest, ABoosterIsBoughtForItsPriceInOneSaveOrNotAtAll) {
    session.ChangeGold(25);
    EXPECT_TRUE(session.BuyBooster(BoosterType::WORD_HINT_TILE, 20));
    EXPECT_EQ(session.Profile().gold, 5);
    EXPECT_EQ(session.Owned(BoosterType::WORD_HINT_TILE), 1);
    EXPECT_EQ(Stored().gold, 5);
    EXPECT_EQ(Stored().boosterWordHintTile, 1);
    EXPECT_EQ(golds, (std::vector<int>{25, 5}));

    EXPECT_FALSE(session.BuyBooster(BoosterType::SHUFFLE, 10));  // short of gold: nothing changes
    EXPECT_EQ(session.Profile().gold, 5);
    EXPECT_EQ(session.Owned(BoosterType::SHUFFLE), 0);
    EXPECT_EQ(golds.size(), 2u);
}

TEST_F(GameSessionTest, AnUnfinishedLevelContinuesAndACompletedOneStartsOver) {
    ASSERT_TRUE(session.SelectLevel(0));
    LevelData& level = catalogue[0];
    level.wordsInLevel[1].hintShow = 2;
    session.FindWord("CAT");

    // Unfinished: the found word and the hint letters survive a new selection.
    ASSERT_TRUE(session.SelectLevel(1));
    ASSERT_TRUE(session.SelectLevel(0));
    EXPECT_TRUE(level.wordsInLevel[0].completed);
    EXPECT_EQ(level.wordsInLevel[1].hintShow, 2);

    // Completed: everything is reset, and the reset is stored at once.
    store.SetInt("LevelCompleted_1", 1);
    ASSERT_TRUE(session.SelectLevel(0));
    for (const WordData& w : level.wordsInLevel) {
        EXPECT_FALSE(w.completed);
        EXPECT_EQ(w.hintShow, 0);
    }
    std::vector<WordData> saved;
    ASSERT_TRUE(JsonArray::TryFromJson(store.GetString("LevelData_1"), saved));
    for (const WordData& w : saved) EXPECT_FALSE(w.completed);
}

// A win is saved when it happens, once per play; replays and daily challenges move no progress.
TEST_F(GameSessionTest, WinningMovesProgressOnceForANewLevelOnly) {
    session.Profile().lastLevel = 1;
    Play(0, false);
    GameSession::Win won = session.WinLevel();
    EXPECT_TRUE(won.newlyCompleted);
    EXPECT_EQ(won.progressBefore, 0);
    EXPECT_EQ(session.WinLevel().newlyCompleted, true);  // the popup asking again changes nothing
    EXPECT_EQ(Stored().lastLevel, 2);
    EXPECT_EQ(Stored().ProgressEarnReward, 1);
    EXPECT_EQ(store.GetInt("LevelCompleted_1"), 1);
    EXPECT_EQ(wins.size(), 1u);

    Play(0, false);  // a replay
    EXPECT_FALSE(session.WinLevel().newlyCompleted);
    EXPECT_EQ(Stored().lastLevel, 2);

    Play(1, true);  // a daily challenge on a level never won
    won = session.WinLevel();
    EXPECT_TRUE(won.daily);
    EXPECT_FALSE(won.newlyCompleted);
    EXPECT_FALSE(store.HasKey("LevelCompleted_2"));
    EXPECT_EQ(session.Profile().lastLevel, 2);
}

// A profile behind its marks (two games on one store, an old import) must not lock the player in:
// winning a level already marked still moves lastLevel past it, and never back.
TEST_F(GameSessionTest, AWinMovesLastLevelPastTheLevelWonWhateverTheMarksSay) {
    struct Case {
        const char* name;
        int lastLevelBefore;
        bool markedBefore;
        int lastLevelAfter;
        int progressAfter;
    };
    const Case cases[] = {
        {"marked, profile behind", 1, true, 2, 0},
        {"not marked, profile behind", 1, false, 2, 1},
        {"marked, profile ahead", 3, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        session.Profile().lastLevel = c.lastLevelBefore;
        session.Profile().ProgressEarnReward = 0;
        session.SaveProfile();
        if (c.markedBefore) store.SetInt("LevelCompleted_1", 1);
        Play(0, false);
        session.WinLevel();
        EXPECT_EQ(session.Profile().lastLevel, c.lastLevelAfter);
        EXPECT_EQ(Stored().lastLevel, c.lastLevelAfter);
        EXPECT_EQ(Stored().ProgressEarnReward, c.progressAfter);
    }
}

TEST_F(GameSessionTest, TheWinBonusIsPaidOnceDueWithItsCounterStartingOver) {
    const int before = session.Profile().gold;
    session.Profile().ProgressEarnReward = 1;
    EXPECT_EQ(session.ClaimWinBonus(), 0);
    EXPECT_EQ(session.Profile().gold, before);
    session.Profile().ProgressEarnReward = 2;
    EXPECT_EQ(session.ClaimWinBonus(), 60);
    EXPECT_EQ(Stored().ProgressEarnReward, 0);
    EXPECT_EQ(Stored().gold, before + 60);
    EXPECT_EQ(golds.back(), before + 60);
    EXPECT_EQ(session.ClaimWinBonus(), 0);
    EXPECT_EQ(Stored().gold, before + 60);
}

// The day is spent and the base reward paid in one save; a doubled claim's second half waits for the
// video's reward, which may never come, and then the base stays paid.
TEST_F(GameSessionTest, TheDailyChallengeIsRecordedWithItsRewardAndADoubleAddsTheSecondHalf) {
    EXPECT_EQ(session.ClaimDoubledDailyReward(), 0);  // nothing claimed doubled yet
    for (const DoubleCase& c : DoubleCases(45)) {
        SCOPED_TRACE(c.what);
        const int before = session.Profile().gold;
        Play(1, true);
        session.FindWord("SUN");
        EXPECT_EQ(session.ClaimDailyChallenge({2026, 3, 20, 8, 0, 0}, c.doubled), 45);
        EXPECT_FALSE(session.DailyChallengeMode());
        EXPECT_EQ(Stored().dayChallenge, 20);
        EXPECT_EQ(Stored().monthChallenge, 3);
        EXPECT_EQ(Stored().yearChallenge, 2026);
        EXPECT_FALSE(session.CurrentLevel()->wordsInLevel[0].completed);  // the challenge's words are cleared
        EXPECT_EQ(Stored().gold, before + 45);  // a game closed here keeps the base reward

        if (c.videoEnds) {
            EXPECT_EQ(session.ClaimDoubledDailyReward(), 45);
        }
        EXPECT_EQ(Stored().gold, before + c.paidAfter);
        EXPECT_EQ(session.Profile().gold, before + c.paidAfter);
        if (!c.videoEnds) session.ClaimDailyChallenge({2026, 3, 21, 8, 0, 0}, false);  // a later claim owes no half
        EXPECT_EQ(session.ClaimDoubledDailyReward(), 0);
    }
}

// The gift's day is never spent without its gold: both are saved at the opening, and a Double adds the
// second half when the video ends.
TEST_F(GameSessionTest, TheDailyGiftIsTakenAndPaidAtTheOpeningAndADoubleAddsTheSecondHalf) {
    settings.rewardDailyGifts = {30, 999};  // the last entry is never drawn
    for (const DoubleCase& c : DoubleCases(30)) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(session.ClaimDailyGift(c.doubled), 0);  // not opened: nothing to take
        const int before = session.Profile().gold;
        EXPECT_EQ(session.OpenDailyGift({2026, 3, 15, 23, 59, 0}), 30);
        EXPECT_EQ(Stored().dayGift, 15);
        EXPECT_EQ(Stored().gold, before + 30);  // a game closed before the claim keeps it
        EXPECT_EQ(session.ClaimDailyGift(c.doubled), 30);
        if (c.videoEnds) {  // the video's reward comes once
            EXPECT_EQ(session.ClaimDoubledGift(), 30);
            EXPECT_EQ(session.ClaimDoubledGift(), 0);
        }
        EXPECT_EQ(Stored().gold, before + c.paidAfter);
        EXPECT_EQ(session.Profile().gold, before + c.paidAfter);
        EXPECT_EQ(session.ClaimDailyGift(true), 0);
    }
    settings.rewardDailyGifts.clear();
    EXPECT_EQ(session.OpenDailyGift(kToday), 0);
    EXPECT_EQ(session.ClaimDailyGift(false), 0);
}

// Gold stays in its range whatever a reward or a crafted save says: the tier table's reward is paid,
// and no sum overflows or goes below nothing.
TEST_F(GameSessionTest, GoldStaysInRangeAndAchievementsPayTheTableNotTheSave) {
    AchievementObject tier;
    tier.numRequestComplete = 1;
    tier.numCurrentAchievement = 1;
    const std::vector<AchievementObject> tiers = {tier, tier};
    struct Case {
        const char* what;
        int savedReward;
        int tableReward;
        int goldBefore;
        int goldAfter;
    };
    const Case cases[] = {
        {"a negative reward in the save", -1'000'000, 25, 10, 35},
        {"a huge reward in the save", 2'147'483'647, 25, 10, 35},
        {"a balance at the top", 5, 25, DataInGame::kMaxCount - 1, DataInGame::kMaxCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<AchievementData> all(1);
        all[0].goldReward = c.savedReward;
        all[0].achievementObject = tier;
        session.Profile().gold = c.goldBefore;
        EXPECT_EQ(session.ClaimAchievement(all[0], tiers, c.tableReward, all), c.tableReward);
        EXPECT_EQ(session.Profile().gold, c.goldAfter);
        EXPECT_EQ(Stored().gold, c.goldAfter);
    }
    session.Profile().gold = 3;
    session.ChangeGold(-10);
    EXPECT_EQ(session.Profile().gold, 0);
    session.Profile().boosterShuffle = DataInGame::kMaxCount;
    session.AddBooster(BoosterType::SHUFFLE, 2'000'000'000);
    EXPECT_EQ(session.Owned(BoosterType::SHUFFLE), DataInGame::kMaxCount);
}

TEST_F(GameSessionTest, AnAchievementTierIsClaimedOnceWithItsGoldAndMovesToTheNext) {
    AchievementObject first, last;
    first.numRequestComplete = 2;
    first.level = 1;
    last.numRequestComplete = 5;
    last.level = 2;
    const std::vector<AchievementObject> tiers = {first, last};
    std::vector<AchievementData> all(1);
    AchievementData& kind = all[0];
    kind.goldReward = 25;
    kind.achievementObject = first;

    EXPECT_FALSE(session.ClaimAchievement(kind, tiers, 25, all));  // still counting
    EXPECT_FALSE(store.HasKey(AchievementSave::kKey));
    kind.achievementObject.numCurrentAchievement = 2;
    EXPECT_EQ(session.ClaimAchievement(kind, tiers, 25, all), 25);
    EXPECT_EQ(kind.achievementObject.level, 2);
    EXPECT_EQ(kind.achievementObject.numCurrentAchievement, 0);
    EXPECT_EQ(Stored().gold, session.Profile().gold);
    std::vector<AchievementData> saved;
    ASSERT_EQ(AchievementSave::Load(saved), AchievementSave::Loaded::Read);
    EXPECT_EQ(saved[0].achievementObject.level, 2);

    // The final tier, once claimed, stays as it is and pays no more.
    kind.achievementObject.numCurrentAchievement = 5;
    EXPECT_EQ(session.ClaimAchievement(kind, tiers, 25, all), 25);
    EXPECT_TRUE(kind.achievementObject.clickedReward);
    EXPECT_EQ(kind.achievementObject.level, 2);
    const int gold = session.Profile().gold;
    EXPECT_FALSE(session.ClaimAchievement(kind, tiers, 25, all));
    EXPECT_EQ(session.Profile().gold, gold);
}

TEST_F(GameSessionTest, FreeGoldPaysItsSetting) {
    settings.GOLD_REWARD_FREE_COIN = 35;
    const int before = session.Profile().gold;
    EXPECT_EQ(session.ClaimFreeGold(), 35);
    EXPECT_EQ(Stored().gold, before + 35);
    EXPECT_EQ(golds.back(), before + 35);
}

// A daily challenge keeps only its own words and hints out of the save: gold and boosters changed
// during it are saved at once, and the level's own progress is neither written over nor cleared.
TEST_F(GameSessionTest, ADailyChallengeKeepsOnlyItsOwnWordsOutOfTheSave) {
    Play(0, false);
    session.FindWord("CAT");
    const std::string normalProgress = store.GetString("LevelData_1");
    Play(0, true);
    session.FindWord("DOG");
    session.ChangeGold(100);
    session.AddBooster(BoosterType::SHUFFLE, 2);
    EXPECT_EQ(Stored().gold, session.Profile().gold);
    EXPECT_EQ(Stored().boosterShuffle, session.Profile().boosterShuffle);
    EXPECT_EQ(store.GetString("LevelData_1"), normalProgress);  // the challenge's DOG is its own
    session.ClaimDailyChallenge(kToday);
    EXPECT_EQ(store.GetString("LevelData_1"), normalProgress);  // and its clearing too

    session.SetDailyChallengeMode(false);  // the challenge's screen left
    Play(0, false);
    session.FindWord("DOG");
    EXPECT_NE(store.GetString("LevelData_1"), normalProgress);
}

// A gift or challenge day stored more than a day after today is a clock that ran ahead: both are due
// again rather than locked out until that date; a day ahead is another time zone and stands.
TEST_F(GameSessionTest, DaysStoredAfterTodayAreAWrongClock) {
    logs.Allow("the clock was wrong");
    struct Case {
        const char* what;
        engine::DateTime stored;
        bool kept;
    };
    const Case cases[] = {
        {"today", kToday, true},
        {"tomorrow", kToday.AddSeconds(24 * 3600), true},
        {"in 2030", {2030, 1, 1, 0, 0, 0}, false},
        {"next week", kToday.AddSeconds(7 * 24 * 3600), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataInGame d = session.Profile();
        d.dayGift = d.dayChallenge = c.stored.day;
        d.monthGift = d.monthChallenge = c.stored.month;
        d.yearGift = d.yearChallenge = c.stored.year;
        ProfileSave::Save(d);
        ASSERT_TRUE(session.LoadProfile(kToday));
        EXPECT_EQ(session.Profile().yearGift, c.kept ? c.stored.year : 0);
        EXPECT_EQ(session.Profile().yearChallenge, c.kept ? c.stored.year : 0);
        EXPECT_EQ(session.Profile().dayChallenge, c.kept ? c.stored.day : 0);
    }
}

TEST_F(GameSessionTest, AnUnattachedSessionIsLoud) {
    GameSession stray;
    logs.Allow("No settings attached");
    stray.LoadProfile(kToday);
    EXPECT_TRUE(engine::Log::Contains("No settings attached", engine::LogLevel::Error));
}

}  // namespace
