/*
 * Drives the achievements screen and the level list with scripts of taps, waits and expectations,
 * then checks the exit status and, for the old store, the saved achievements. The fixture gives
 * each test its own folder, and Play runs the program there with a fixed seed and clock. Tests
 * start either from nothing or from the store that WriteOldStore lays down, which must be written
 * before Play is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The achievements and the level list, played through the real program with no display, on a fresh
// store and on one an earlier version left behind.
class ListJourneyTest : public ::testing::Test {
protected:
    TempDir temp;
    // Declared after temp because members are initialised in declaration order and this one takes
    // its path from temp.
    const fs::path dir = temp.path();
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    ProgramResult Play(const std::string& script) {
        return RunVelmoraScript(
            script, "--headless --seed 4 --now 2026-12-23T10:00 --data-dir " + (dir / "data").string(), dir);
    }
    // A profile of a player at level 12 with the first eleven done, and the achievements of an
    // earlier version: two levels played toward the first tier, no other kind yet.
    void WriteOldStore() {
        // The store is a local, so it is closed on return, before the program opens the same
        // database.
        engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
        // The gift date is the day Play passes with --now, so no gift popup covers the menu and
        // the old-store scripts can tap it directly.
        store.SetString("Data", R"({"gold":500,"lastLevel":12,"boosterShuffle":2,"boosterWordHintTile":1,)"
                                R"("boosterShowFullWord":0,"dayGift":23,"monthGift":12,"yearGift":2026})");
        for (int id = 1; id <= 11; ++id) store.SetInt("LevelCompleted_" + std::to_string(id), 1);
        store.SetString("achievement",
                        R"({"private_ad":[{"achievementsType":10,"nameAchievement":"Puzzle Lover","goldReward":25,)"
                        R"("achievementObject":{"achievementsType":10,"numCurrentAchievement":2,"numRequestComplete":3,)"
                        R"("inforAchievement":"Play 3 levels","level":1,"clickedReward":false,"showAchievement":false}}]})");
    }
};

// Entering a level and leaving it without a win is enough to count as played.
constexpr const char* kPlayAndLeave = "tap Play\nwait 2.5\nkey back\nwait 0.5\n";
// A fresh store's first start opens the daily gift over the menu: 50 gold with this seed.
constexpr const char* kTakeGift = "wait 0.4\ntap Gift\nwait 0.7\ntap Claim\nwait 1\nexpect no-popup\n";

// The 275 gold at the end includes 50 from the gift and 25 from the claimed tier.
TEST_F(ListJourneyTest, AFreshPlayerClaimsTheFirstPlayTierAfterThreeLevels) {
    const std::string script = std::string(kTakeGift) + "tap Achievements\nwait 0.5\nexpect screen achievements\n" +
                               "expect text PLAYED/Progress \"0/3\"\nkey back\nwait 0.5\n" + kPlayAndLeave +
                               kPlayAndLeave + kPlayAndLeave +
                               R"(tap Achievements
wait 0.5
expect text PLAYED/Progress "3/3"
tap PLAYED/Claim
wait 1.5
expect text PLAYED/Infor "Play 10 levels"
expect text PLAYED/Progress "0/10"
expect profile gold 275
)";
    const ProgramResult r = Play(script);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// The stored count of 2 plus one more play reaches 3, so the tier can be claimed and 500 gold
// becomes 525.
TEST_F(ListJourneyTest, AnOldStoreKeepsItsCountsAndGainsTheNewKinds) {
    WriteOldStore();
    const ProgramResult r = Play(std::string(R"(expect text Play/Level "Level 12"
tap Achievements
wait 0.5
expect text PLAYED/Progress "2/3"
expect text WIN_GAME/Progress "0/3"
key back
wait 0.5
)") + kPlayAndLeave + R"(tap Achievements
wait 0.5
tap PLAYED/Claim
wait 1.5
expect text PLAYED/Infor "Play 10 levels"
expect profile gold 525
)");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
    const std::string saved = store.GetString("achievement");
    // The claim must be saved as well as shown: the tier has moved on to level 2, and a kind that
    // WriteOldStore never wrote is now in the list.
    EXPECT_NE(saved.find(R"("inforAchievement":"Play 10 levels","level":2)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("achievementsType":8)"), std::string::npos) << saved;
}

// A tap on a locked level must leave the list on screen: Level2 for a new player, Level15 for one
// at level 12. Completed levels such as Level3 can be replayed, and the back key then returns to
// the list instead of the menu.
TEST_F(ListJourneyTest, TheLevelListStartsOnlyAPlayableLevel) {
    const ProgramResult fresh = Play(std::string(kTakeGift) + R"(tap Settings
wait 0.4
tap Levels
wait 0.5
expect screen levels
tap Pack1
wait 0.6
tap Level2
wait 0.5
expect screen levels
tap Level1
wait 2.5
expect screen game
expect text TextInfor0 "Level 1"
)");
    EXPECT_EQ(fresh.status, 0) << fresh.out << fresh.err;

    // The first run left its own store here, so the folder is emptied before the old one is
    // written.
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    WriteOldStore();
    const ProgramResult old = Play(R"(wait 0.1
tap Settings
wait 0.4
tap Levels
wait 0.5
expect text Pack1/Completed "Done"
expect text Pack2/Current "Playing"
tap Pack2
wait 0.6
tap Level15
wait 0.5
expect screen levels
tap Pack1
wait 0.6
tap Level3
wait 2.5
expect screen game
expect text TextInfor0 "Level 3"
key back
wait 0.5
expect screen levels
tap Pack2
wait 0.6
tap Level12
wait 2.5
expect text TextInfor0 "Level 12"
)");
    EXPECT_EQ(old.status, 0) << old.out << old.err;
}

}  // namespace
