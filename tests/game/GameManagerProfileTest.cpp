/*
 * Covers what happens to the player's profile at start-up: it is read as JSON from the "Data" key,
 * repaired or replaced where needed, and stored again, and the daily gift opens if it is due. Most
 * tests put a profile in the store, boot, and compare both the manager's data and the stored text
 * with what is expected. Since the profile is read during the boot, the table tests build a new
 * scene for each case. The last test covers spending gold and the refusal of a purchase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {

class GameManagerProfileTest : public GameFixture {
protected:
    // Parses the stored text afresh instead of asking the manager, so it shows what was really
    // saved. It uses EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    DataInGame Stored() const {
        DataInGame d;
        EXPECT_TRUE(engine::FromJsonText(engine::Prefs::GetString("Data"), d));
        return d;
    }
    void StoreProfile(const DataInGame& d) { engine::Prefs::SetString("Data", engine::ToJsonText(d)); }
    // The last three arguments are the date of the last gift; here gm is the month, not the
    // manager as in the tests. Members not set below keep the defaults of DataInGame.
    static DataInGame Profile(int gold, int gy, int gm, int gd) {
        DataInGame d;
        d.gold = gold;
        d.lastLevel = 3;
        d.yearGift = gy;
        d.monthGift = gm;
        d.dayGift = gd;
        return d;
    }
};

TEST_F(GameManagerProfileTest, FirstStartWritesProfileWithTodaysGiftAndOpensGift) {
    GameManager& gm = Boot();
    // No test code has saved anything yet, so the key can only come from the boot.
    ASSERT_TRUE(engine::Prefs::HasKey("Data"));
    const DataInGame d = Stored();
    // Authored first-start values from config/game.json.
    EXPECT_EQ(d.gold, 200);
    EXPECT_EQ(d.lastLevel, 1);
    EXPECT_EQ(d.boosterShuffle, 3);
    EXPECT_EQ(d.boosterWordHintTile, 3);
    EXPECT_EQ(d.boosterShowFullWord, 3);
    EXPECT_FALSE(d.muteMusic);
    EXPECT_FALSE(d.muteSound);
    EXPECT_FALSE(d.newLevelDailyChallenge);
    // The new profile already carries today's date, which in a loaded profile would mean that no
    // gift is due; a first start opens the gift all the same.
    EXPECT_EQ(d.yearGift, 2026);
    EXPECT_EQ(d.monthGift, 12);
    EXPECT_EQ(d.dayGift, 23);
    EXPECT_EQ(LastPopup(), "gift");
    ASSERT_TRUE(gm.goldText);
    EXPECT_EQ(gm.goldText->text, "200");
    EXPECT_EQ(gm.rewardDailyGifts, (std::vector<int>{20, 30, 40, 50, 60, 80, 100}));
    // Members in table order, compact.
    EXPECT_EQ(engine::Prefs::GetString("Data").rfind(R"({"gold":200,"lastLevel":1,"currentTheme":0,)", 0), 0u);
}

TEST_F(GameManagerProfileTest, GiftIsDueFromTheMidnightAfterTheLastGiftDay) {
    AllowLog("the clock was wrong");
    struct Case {
        const char* what;
        int y, m, d;
        engine::DateTime now;
        bool due;
    };
    // Calendar days decide, not elapsed hours: a gift taken on the 23rd is due again at 00:00:00
    // on the 24th. A stored date one day ahead is accepted as it is and gives no gift, while one
    // two or more days ahead, or one that does not exist, makes the gift due.
    const std::vector<Case> cases = {
        {"taken yesterday", 2026, 12, 22, {2026, 12, 23, 10, 0, 0}, true},
        {"taken today, late evening now", 2026, 12, 23, {2026, 12, 23, 23, 59, 59}, false},
        {"taken at 23:59, next midnight", 2026, 12, 23, {2026, 12, 24, 0, 0, 0}, true},
        {"across a year end", 2026, 12, 31, {2027, 1, 1, 0, 0, 0}, true},
        {"a day ahead (another time zone)", 2026, 12, 24, {2026, 12, 23, 10, 0, 0}, false},
        // Taken while the clock ran ahead, then put right: a wrong clock, not a gift taken in the future.
        {"clock set back", 2026, 12, 25, {2026, 12, 23, 10, 0, 0}, true},
        {"taken \"in 2030\"", 2030, 6, 1, {2026, 12, 23, 10, 0, 0}, true},
        {"month 0 is no date", 2026, 0, 12, {2026, 12, 23, 10, 0, 0}, true},
        {"day 0 is no date", 2026, 12, 0, {2026, 12, 23, 10, 0, 0}, true},
        {"30 February is no date", 2026, 2, 30, {2026, 12, 23, 10, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewScene();
        store->DeleteAll();
        // The clock and the profile must both be in place before Boot(), which decides about the
        // gift.
        engine::Clock::SetFixed(c.now);
        StoreProfile(Profile(77, c.y, c.m, c.d));
        GameManager& gm = Boot();
        EXPECT_EQ(gm.GetDataInGame().gold, 77);
        EXPECT_EQ(LastPopup(), c.due ? "gift" : "");
        // The stored gift date is left as it was, but a wrong clock's, which is dropped; only the gift
        // popup moves it on.
        const bool wrongClock = engine::DateTime::IsValidDate(c.y, c.m, c.d) &&
                                engine::DateTime::DaysBetween({c.now.year, c.now.month, c.now.day, 0, 0, 0},
                                                              {c.y, c.m, c.d, 0, 0, 0}) > 1.0;
        EXPECT_EQ(Stored().dayGift, wrongClock ? 0 : c.d);
    }
}

TEST_F(GameManagerProfileTest, ProgressIsAdjustedOnceAtStartUp) {
    // A value above 10 loses 10, and only once per start: 25 becomes 15, not 5, while 10 itself
    // stays.
    const std::vector<std::pair<int, int>> cases = {{11, 1}, {10, 10}, {25, 15}, {0, 0}, {9, 9}};
    for (auto [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        NewScene();
        DataInGame d = Profile(5, 2026, 12, 23);
        d.ProgressEarnReward = stored;
        StoreProfile(d);
        GameManager& gm = Boot();
        EXPECT_EQ(gm.GetDataInGame().ProgressEarnReward, loaded);
        EXPECT_EQ(Stored().ProgressEarnReward, loaded);
    }
}

TEST_F(GameManagerProfileTest, ProfileFromAnOlderVersionTakesFirstStartValuesForMissingMembers) {
    // Written out by hand so that the other members are truly absent. The gift date is the current
    // day, so no popup is expected.
    engine::Prefs::SetString("Data", R"({"gold":55,"lastLevel":4,"dayGift":23,"monthGift":12,"yearGift":2026})");
    GameManager& gm = Boot();
    EXPECT_EQ(gm.GetDataInGame().gold, 55);
    EXPECT_EQ(gm.GetDataInGame().lastLevel, 4);
    EXPECT_EQ(gm.GetDataInGame().boosterShuffle, 3);  // config/game.json's first-start value, not 0
    EXPECT_EQ(gm.GetDataInGame().boosterShowFullWord, 3);
    EXPECT_FALSE(gm.GetDataInGame().muteMusic);
    EXPECT_EQ(LastPopup(), "");
    // Rewritten at start-up with every member.
    EXPECT_NE(engine::Prefs::GetString("Data").find(R"("boosterShuffle":3,)"), std::string::npos);
    EXPECT_NE(engine::Prefs::GetString("Data").find(R"("wordHintTileShowPosition":0)"), std::string::npos);
}

// Values no play can produce are brought back into range with a log line, and stored so.
TEST_F(GameManagerProfileTest, OutOfRangeValuesAreClampedAndLogged) {
    AllowLog("Stored profile:");
    // With 200 levels, lastLevel counts from 1 and may reach 201, while levelDaily stops at 199,
    // the highest index counted from 0. The entry with lastLevel 31 is in range and has to come
    // through unchanged. The lowest int is written as a subtraction because 2147483648 does not
    // fit a 32-bit int.
    struct Case {
        const char* member;
        int stored;
        int loaded;
    };
    // The shipped catalogue has 200 levels: lastLevel 201 means every level is done.
    const std::vector<Case> cases = {
        {"lastLevel", 0, 1},       {"lastLevel", -7, 1},          {"lastLevel", 31, 31},
        {"lastLevel", 500, 201},    {"gold", -5, 0},               {"gold", 2000000000, DataInGame::kMaxCount},
        {"boosterShuffle", -1, 0}, {"boosterWordHintTile", -2, 0}, {"boosterShowFullWord", -3, 0},
        {"levelDaily", 999, 199},    {"ProgressEarnReward", -4, 0},
        {"totalDay", -2147483647 - 1, 0}, {"monthChallenge", 40, 12}, {"dayChallenge", -3, 0},
        {"yearChallenge", 2147483647, 9999}, {"currentTheme", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.stored));
        NewScene();
        // Without this, a warning from an earlier case for the same member could satisfy the check
        // below.
        engine::Log::Clear();
        // Starts from a valid profile and changes one member by name, so any correction comes from
        // that member.
        engine::OrderedJson j = engine::OrderedJson::parse(engine::ToJsonText(Profile(5, 2026, 12, 23)));
        j[c.member] = c.stored;
        engine::Prefs::SetString("Data", engine::JsonDump(j));
        Boot();
        const engine::OrderedJson saved = engine::OrderedJson::parse(engine::Prefs::GetString("Data"));
        EXPECT_EQ(saved[c.member].get<int>(), c.loaded);
        // The warning must appear exactly when the value was changed: 500 to 201 logs, 31 to 31
        // does not.
        EXPECT_EQ(engine::Log::Contains(std::string("Stored profile: ") + c.member, engine::LogLevel::Warning),
                  c.stored != c.loaded);
    }
}

TEST_F(GameManagerProfileTest, UnreadableProfileIsKeptAsideAndAFreshOneStarts) {
    AllowLog("The stored profile cannot be read");
    // Broken syntax, a root that is not an object, a member of the wrong type, numbers too large
    // for an int and very deep nesting. 4294967296 is 2 to the power 32, which would turn into 0
    // if it were simply cut to 32 bits.
    for (const std::string& bad : std::vector<std::string>{"{gold:1", "[1,2,3]", R"({"gold":"lots"})", "null", R"({"gold":1e20})",
                                  R"({"gold":4294967296})", R"({"lastLevel":)" + std::string(3000, '[')}) {
        SCOPED_TRACE(bad);
        NewScene();
        engine::Log::Clear();
        store->DeleteKey("Data_unreadable");  // each bad profile kept under the first name
        engine::Prefs::SetString("Data", bad);
        GameManager& gm = Boot();
        // The text is kept exactly as it was, while "Data" already holds the fresh profile.
        EXPECT_EQ(engine::Prefs::GetString("Data_unreadable"), bad);
        EXPECT_TRUE(engine::Log::Contains("[GameManager] The stored profile cannot be read", engine::LogLevel::Error));
        EXPECT_EQ(gm.GetDataInGame().gold, 200);
        EXPECT_EQ(Stored().gold, 200);
        EXPECT_EQ(Stored().dayGift, 23);
        EXPECT_EQ(LastPopup(), "gift");
    }
}

// During a daily challenge the profile is saved as in any play: boosters bought or used there stay.
TEST_F(GameManagerProfileTest, TheProfileIsStoredDuringADailyChallenge) {
    GameManager& gm = Boot();
    gm.SetUpGame(2, true);
    EXPECT_TRUE(gm.IsDailyChallengeMode());
    gm.GetDataInGame().boosterShuffle += 3;
    gm.SaveData();
    EXPECT_EQ(Stored().boosterShuffle, gm.GetDataInGame().boosterShuffle);
}

// Authoring mode is read from the scene, so this builds its own minimal scene.
TEST_F(GameManagerProfileTest, AuthoringModeIgnoresTheStoredProfileAndOpensNoGift) {
    // If this profile were used, it would show as 999 gold and, with a gift date from 2020, as an
    // open gift popup.
    StoreProfile(Profile(999, 2020, 1, 1));
    GameManager* gm = nullptr;
    {
        // The session, the flag and the defaults are all set inside the batch, and the results are
        // read only after its scope has ended.
        engine::Scene::Batch batch(*scene);
        scene->CreateObject("PopupManager")->AddComponent<PopUpFrameWork::PopupManager>();
        gm = scene->CreateObject("GameManager")->AddComponent<GameManager>();
        gm->UseSession(session);
        gm->makeLevelPosition = true;
        gm->dataDefaultFirstPlayGame.gold = 10;
        gm->dataDefaultFirstPlayGame.lastLevel = 1;
    }
    EXPECT_EQ(gm->GetDataInGame().gold, 10);
    EXPECT_EQ(gm->GetDataInGame().dayGift, 23);
    EXPECT_EQ(LastPopup(), "");
}

TEST_F(GameManagerProfileTest, GoldAccount) {
    GameManager& gm = Boot();
    // From the first-start 200, a change of -50 must reach the data, the label and the store
    // alike.
    gm.UpdateGold(-50, false);
    EXPECT_EQ(gm.GetDataInGame().gold, 150);
    EXPECT_EQ(gm.goldText->text, "150");
    EXPECT_EQ(Stored().gold, 150);

    // CanBuy only answers and takes nothing: 150 is affordable with exactly 150 gold, 151 is not.
    EXPECT_TRUE(gm.CanBuy(150));
    EXPECT_EQ(gm.GetDataInGame().gold, 150);
    engine::RectTransform& frame = *gm.goldContainer;
    EXPECT_FALSE(gm.CanBuy(151));
    EXPECT_EQ(gm.GetDataInGame().gold, 150);
    // The refused purchase pulses the counter to 1.2 and back to 1.
    Seconds(0.31f);
    // Measured near the peak of the pulse, hence the wide tolerance; at 0.71 seconds the counter
    // is at rest and must be back at 1 almost exactly.
    EXPECT_NEAR(frame.localScale.x, 1.2f, 0.02f);
    EXPECT_NEAR(frame.localScale.y, 1.2f, 0.02f);
    Seconds(0.4f);
    EXPECT_NEAR(frame.localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(frame.localScale.y, 1.0f, 1e-4f);
}

}  // namespace
