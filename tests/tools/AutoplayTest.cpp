#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "save/RatePromptSave.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "support/GameFixture.h"
#include "support/RewardFlights.h"
#include "model/BonusWordList.h"
#include "platform/RatePrompt.h"
#include "tools/Autoplay.h"
#include "support/BuildPaths.h"

namespace {

class AutoplayTest : public GameFixture {
protected:
    struct Run {
        int status = -1;
        std::string text;
        engine::OrderedJson summary;
    };
    Run Play(int levels) {
        std::ostringstream out;
        Run r;
        r.status = RunAutoplay(*scene, levels, true, out);
        r.text = out.str();
        r.summary = engine::OrderedJson::parse(r.text.substr(r.text.rfind('{')));
        return r;
    }
    void BootOnTheBoardFixture() {
        AllowLog("config/");
        AllowLog("Font not found");
        AllowLog("[SpriteLoader] Image not found");
        AllowLog("There are no daily gift amounts");  // no settings: the gift has nothing to give
        AllowLog("There is no achievement");          // nor achievements to count
        engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_ASSETS).parent_path() /
                                   "tests/fixtures/board/assets");
        Boot();
    }
    DataInGame Stored() const {
        DataInGame d;
        EXPECT_TRUE(engine::FromJsonText(engine::Prefs::GetString("Data"), d));
        return d;
    }
};

// From the menu of a first start: the gift is taken, each level is started by the buttons a player
// presses, and the win popup moves the progress on.
TEST_F(AutoplayTest, PlaysTheFirstLevelsThroughTheMenuAndThePopups) {
    RewardFlights flights;
    GameManager& gm = Boot();
    const Run r = Play(3);
    ASSERT_EQ(r.status, 0) << r.text;
    for (const char* line : {"level 1 \"On the Farm\": won", "level 2 ", "level 3 "})
        EXPECT_NE(r.text.find(line), std::string::npos) << r.text;
    EXPECT_EQ(r.summary["levels_won"], 3);
    EXPECT_EQ(r.summary["last_level"], 4);
    EXPECT_EQ(r.summary["gold"], gm.GetDataInGame().gold);
    EXPECT_EQ(Stored().lastLevel, 4);
    EXPECT_EQ(Stored().ProgressEarnReward, 3);
    for (int id : {1, 2, 3}) EXPECT_EQ(engine::Prefs::GetInt("LevelCompleted_" + std::to_string(id)), 1) << id;
    EXPECT_FALSE(engine::Prefs::HasKey("LevelCompleted_4"));
    // The gift was opened and taken: one flight of one of the offered amounts.
    ASSERT_EQ(flights.totals.size(), 1u);
    EXPECT_EQ(Stored().gold, 200 + flights.totals[0]);
    EXPECT_NE(std::find(gm.rewardDailyGifts.begin(), gm.rewardDailyGifts.end() - 1, flights.totals[0]),
              gm.rewardDailyGifts.end() - 1);
    EXPECT_EQ(Stored().dayGift, 23);
    // Next was pressed between the levels, not after the last.
    EXPECT_EQ(engine::Prefs::GetInt(RatePromptSave::kEventsKey), 2);
}

// Ten new levels fill the bar: the bonus flies before the next level starts, and the counter begins again.
TEST_F(AutoplayTest, WaitsForTheLevelBonusBeforeTheNextLevel) {
    DataInGame d;
    d.gold = 100;
    d.lastLevel = 10;
    d.ProgressEarnReward = 9;
    d.yearGift = 2026, d.monthGift = 12, d.dayGift = 23;  // today's gift is taken
    engine::Prefs::SetString("Data", engine::ToJsonText(d));
    RewardFlights flights;
    GameManager& gm = Boot();
    const int before = gm.GetDataInGame().gold;
    const Run r = Play(2);
    ASSERT_EQ(r.status, 0) << r.text;
    EXPECT_NE(r.text.find("level 10 "), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("level 11 "), std::string::npos) << r.text;
    EXPECT_EQ(Stored().lastLevel, 12);
    EXPECT_EQ(Stored().ProgressEarnReward, 1);
    EXPECT_EQ(flights.totals, (std::vector<int>{60}));  // the bonus, once
    EXPECT_EQ(gm.GetDataInGame().gold, before + 60);
    EXPECT_EQ(r.summary["gold"], before + 60);
}

// The board tests' own levels (three layers deep, then prefixes of one another), on a scene with no
// art or settings of its own.
TEST_F(AutoplayTest, WinsTheBoardFixtureLevel) {
    BootOnTheBoardFixture();
    const Run r = Play(1);
    ASSERT_EQ(r.status, 0) << r.text;
    EXPECT_NE(r.text.find("level 1 \"Three Layers\": won, 9 words"), std::string::npos) << r.text;
    EXPECT_EQ(r.summary["words_found"], 9);
    EXPECT_EQ(r.summary["last_level"], 2);
    EXPECT_GT(r.summary["frames"].get<long>(), 0);
}

// One bonus word a layer where the board offers one, dragged before the answers: taken, counted in
// the summary, and the level is still won with every answer.
TEST_F(AutoplayTest, TakesABonusWordOnALayerThatOffersOne) {
    const BonusWordList words = BonusWordList::FromText("dolphin\nlake\n");
    session.UseBonusWords(&words);
    BootOnTheBoardFixture();
    const Run r = Play(1);
    ASSERT_EQ(r.status, 0) << r.text;
    EXPECT_NE(r.text.find("level 1 \"Three Layers\": won, 9 words"), std::string::npos) << r.text;
    EXPECT_EQ(r.summary["bonus_words"], 1);  // LAKE is an answer there, never a bonus word
    EXPECT_EQ(Stored().bonusJar, 1);
    EXPECT_NE(engine::Prefs::GetString("LevelData_1").find(R"("bonus":["DOLPHIN"])"), std::string::npos);
}

// A soak longer than the catalogue goes on replaying the last level, as the game does after the last win.
TEST_F(AutoplayTest, PlaysOnPastTheEndOfTheCatalogue) {
    BootOnTheBoardFixture();  // a catalogue of two levels
    const Run r = Play(4);
    ASSERT_EQ(r.status, 0) << r.text;
    std::size_t lines = 0;
    for (std::size_t at = r.text.find("level 2 \"Prefixes\": won"); at != std::string::npos;
         at = r.text.find("level 2 \"Prefixes\": won", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << r.text;
    EXPECT_EQ(r.summary["levels_played"], 4);
    EXPECT_EQ(r.summary["levels_won"], 4);
    EXPECT_EQ(r.summary["last_level"], 3);
}

}  // namespace
