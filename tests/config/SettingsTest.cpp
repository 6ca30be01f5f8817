/*
 * Checks the settings loader from two sides. With the root at the shipped assets, the files must
 * load without complaint and agree with the defaults compiled into each settings type. With the
 * root at a temporary directory, small damaged files show that a refusal is logged word for word
 * and costs only the value concerned, or the whole file or list where it cannot be read in parts.
 * The template helpers find a file through the settings type's kPath and turn settings back into
 * JSON through its Table, so one body serves every type.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/DeviceSettings.h"
#include "config/Loader.h"
#include "config/Settings.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/DeviceProfile.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/BuildPaths.h"

namespace {

using config::Loader;

class SettingsTest : public EngineFixture {
protected:
    // Undoes the temporary root some tests set; the root is static and would otherwise outlive the
    // directory it names.
    void TearDown() override {
        engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
        EngineFixture::TearDown();
    }
    TempDir dir;
};

// Joins the whole log into one text, so that a failed search for a line shows what was logged
// instead.
std::string Logged() {
    std::string all;
    for (const engine::LogEntry& e : engine::Log::Entries()) all += e.message + "\n";
    return all;
}

// Passes an Outcome to the loader, which tells apart a missing file, an unreadable one and one
// with refused values; refusals arrive as lines. A pass needs the file found, readable and without
// a single line.
template <class R>
void ExpectCleanLoad(const char* name) {
    Loader::Outcome outcome;
    Loader::Load<R>(R::kPath, &outcome);
    EXPECT_TRUE(outcome.found && outcome.readable) << name << ": " << outcome.error;
    // Only the first refusal is shown, and the emptiness test keeps the message from indexing an
    // empty list.
    EXPECT_TRUE(outcome.lines.empty()) << name << ": " << (outcome.lines.empty() ? "" : outcome.lines[0]);
}

// Where `file` says something `built` does not: every member and element it has, with the same
// value (numbers compared as numbers). Empty when it says nothing else.
std::string Differs(const engine::OrderedJson& file, const engine::OrderedJson& built, const std::string& at) {
    // Only the file's keys are walked, so a setting the file leaves out is no difference. The path
    // grows on the way down: a link inside houseAds is compared under "houseAds.link.".
    if (file.is_object() && built.is_object()) {
        for (const auto& [key, value] : file.items()) {
            // Tested before built[key] is read, so the lookup below finds a member that exists.
            if (!built.contains(key)) return at + key + " is not a setting";
            if (std::string d = Differs(value, built[key], at + key + "."); !d.empty()) return d;
        }
        return {};
    }
    // Lists of equal length are compared element by element, which lets an object inside a list
    // leave out members too. Lists of different lengths fall through to the last comparison and
    // are reported whole.
    if (file.is_array() && built.is_array() && file.size() == built.size()) {
        for (std::size_t i = 0; i < file.size(); ++i)
            if (std::string d = Differs(file[i], built[i], at + std::to_string(i) + "."); !d.empty()) return d;
        return {};
    }
    // Reached by plain values, by unequal lengths and by values of different types, such as an
    // object against a number.
    return file == built ? std::string() : at + " is " + engine::JsonDump(file) + " in the file, " +
                                               engine::JsonDump(built) + " built in";
}

// The built-in value of every setting is the shipped one, so a start without a readable file plays
// as the shipped game does: what each file says, the defaults say too, and reading the file changes
// nothing.
template <class R>
void ExpectBuiltInIsShipped(const char* name) {
    // A default-constructed object holds the built-in values; writing it through the table gives
    // the JSON that both checks below compare against.
    const R builtIn;
    const engine::OrderedJson written = R::Table().Write(builtIn);
    const auto file = engine::Resources::TryLoadText(R::kPath);
    // The text is dereferenced next, so a missing file has to end the helper here.
    ASSERT_TRUE(file) << name;
    const auto shipped = engine::ParseJson(*file);
    ASSERT_TRUE(shipped) << name;
    // This check runs one way, from the file to the defaults, because the file may say less than
    // the table writes.
    EXPECT_EQ(Differs(*shipped, written, ""), "") << name;
    // Both sides come from the same Write, so this compares settings, not file text: layout and
    // left-out members don't matter.
    EXPECT_EQ(R::Table().Write(Loader::Load<R>()), written) << name;
}

TEST_F(SettingsTest, TheBuiltInValuesAreTheShippedFiles) {
    engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
    ExpectBuiltInIsShipped<config::GameSettings>("game");
    ExpectBuiltInIsShipped<config::BoosterPrices>("boosters");
    ExpectBuiltInIsShipped<config::AchievementSettings>("achievements");
    ExpectBuiltInIsShipped<config::AdsSettings>("ads");
    ExpectBuiltInIsShipped<config::DeviceSettings>("devices");
    ExpectBuiltInIsShipped<config::LinkSettings>("links");
    ExpectBuiltInIsShipped<config::SafeAreaSettings>("safe_area");
}

// Every shipped file is read whole: no value refused, nothing logged.
TEST_F(SettingsTest, TheShippedFilesLoadWithoutARefusal) {
    engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
    ExpectCleanLoad<config::GameSettings>("game");
    ExpectCleanLoad<config::BoosterPrices>("boosters");
    ExpectCleanLoad<config::AchievementSettings>("achievements");
    ExpectCleanLoad<config::AdsSettings>("ads");
    ExpectCleanLoad<config::DeviceSettings>("devices");
    ExpectCleanLoad<config::LinkSettings>("links");
    ExpectCleanLoad<config::SafeAreaSettings>("safe_area");

    // A few values the files set away from the defaults, so the files are read at all.
    const config::Settings s = config::Settings::Load();
    EXPECT_EQ(s.game.rewardDailyGifts, (std::vector<int>{20, 30, 40, 50, 60, 80, 100}));
    EXPECT_EQ(s.game.dataDefaultFirstPlayGame.gold, 200);
    EXPECT_EQ(s.achievements.groups.size(), 10u);
    EXPECT_FALSE(s.ads.showGUI);
    EXPECT_EQ(s.ads.houseAds.link, "https://example.com/velmora/packs/");
    EXPECT_EQ(s.links.rateLink, "https://example.com/velmora/rate");
    EXPECT_EQ(s.safeArea.header.ratio, 1.0f);
    EXPECT_TRUE(s.safeArea.bottomPanel.adjustForBannerAd);
    EXPECT_EQ(s.safeArea.bottomPanel.addOffSetMaxTablet, (std::array<float, 2>{-60, 0}));
}

// A value of the wrong type or outside its range is refused with the file and the key named; it
// keeps its default while the rest of the file is read.
TEST_F(SettingsTest, ABadValueIsRefusedByFileAndKeyAndKeepsItsDefault) {
    engine::Resources::SetRoot(dir.path());
    AllowLog("[Config]");
    AllowLog("Text resource not found");  // each case writes one file of the six
    // One damaged file, the line it must log and a check on the settings that result. The file
    // name has no extension because the log names it that way; the loop adds ".json" when writing.
    struct Case {
        const char* file;
        const char* text;
        const char* line;  // the refusal as logged
        std::function<void(const config::Settings&)> check;
    };
    // Where it can, a case puts a good value beside the bad one, so that its check proves both
    // halves: the bad one falls back and its neighbour is still read.
    const std::vector<Case> cases = {
        {"config/boosters", R"({"WORD_HINT_TILE": -5, "SHUFFLE": 12})",
         "config/boosters: WORD_HINT_TILE -5 is outside 0 … 1000000; the default 20 is kept.",
         [](const config::Settings& s) {
             // -5 lies below the range and gives way to 20, while 12 from the same file is taken.
             EXPECT_EQ(s.boosters.WORD_HINT_TILE, 20);
             EXPECT_EQ(s.boosters.SHUFFLE, 12);
         }},
        {"config/game", R"({"GOLD_REWARD_FREE_COIN": "many", "GOLD_REWARD_DAILY_CHALLENGE": 75})",
         "config/game: GOLD_REWARD_FREE_COIN \"many\" cannot be read (type must be number, but is string); the "
         "default 30 is kept.",
         [](const config::Settings& s) {
             EXPECT_EQ(s.game.GOLD_REWARD_FREE_COIN, 30);
             EXPECT_EQ(s.game.GOLD_REWARD_DAILY_CHALLENGE, 75);
         }},
        {"config/game", R"({"COMPLETED_STAGES_EARN_GOLD": 1e12})",
         // A number no int holds is refused by the parser, before any setting is read.
         "Settings file config/game cannot be read (the number 1000000000000.0 is outside the integer range); the "
         "built-in values are used.",
         [](const config::Settings& s) { EXPECT_EQ(s.game.COMPLETED_STAGES_EARN_GOLD, 10); }},
        {"config/game", R"({"TOTAL_SHUFFLE_GIRD_ONE_LEVEL": 0})",
         "config/game: TOTAL_SHUFFLE_GIRD_ONE_LEVEL 0 is outside 1 … 1000; the default 10 is kept.",
         [](const config::Settings& s) { EXPECT_EQ(s.game.TOTAL_SHUFFLE_GIRD_ONE_LEVEL, 10); }},
        {"config/game", R"({"rewardDailyGifts": [10, -3]})",
         "config/game: rewardDailyGifts [10,-3] holds a value outside 0 … 1000000; the default [20,30,40,50,60,80,100] "
         "is kept.",
         [](const config::Settings& s) { EXPECT_EQ(s.game.rewardDailyGifts.size(), 7u); }},
        {"config/game", R"({"dataDefaultFirstPlayGame": {"gold": 50, "lastLevel": 0}})",
         "config/game: dataDefaultFirstPlayGame.lastLevel 0 is outside 1 … 1000000000; the default 1 is kept.",
         [](const config::Settings& s) {
             // Refusal works member by member inside a nested object: lastLevel falls back to 1,
             // but gold 50 beside it stays.
             EXPECT_EQ(s.game.dataDefaultFirstPlayGame.lastLevel, 1);
             EXPECT_EQ(s.game.dataDefaultFirstPlayGame.gold, 50);
         }},
        {"config/game", R"({"dataDefaultFirstPlayGame": 7})",
         "config/game: dataDefaultFirstPlayGame 7 is not an object; its members keep their defaults.",
         [](const config::Settings& s) { EXPECT_EQ(s.game.dataDefaultFirstPlayGame.lastLevel, 1); }},
        {"config/ads", R"({"showBanner": 0, "houseAds": {"loadSeconds": -1, "bannerHeight": 90}})",
         "config/ads: houseAds.loadSeconds -1 is outside 0.0 … 600.0; the default 0.5 is kept.",
         [](const config::Settings& s) {
             EXPECT_TRUE(s.ads.showBanner);  // a flag is true or false, not a number
             EXPECT_EQ(s.ads.houseAds.loadSeconds, 0.5f);
             EXPECT_EQ(s.ads.houseAds.bannerHeight, 90.0f);
         }},
        {"config/links", R"({"rateLink": ["x"], "storeLink": "https://s"})",
         "config/links: rateLink [\"x\"] cannot be read (type must be string, but is array); the default "
         "\"https://example.com/velmora/rate\" is kept.",
         [](const config::Settings& s) {
             // A list where a string belongs is refused even though its one element is a string.
             EXPECT_EQ(s.links.rateLink, "https://example.com/velmora/rate");
             EXPECT_EQ(s.links.storeLink, "https://s");
         }},
        {"config/safe_area", R"({"bottomPanel": {"ratio": 1.2, "addOffSetMaxTablet": [-9000, 0]}})",
         "config/safe_area: bottomPanel.addOffSetMaxTablet [-9000,0] holds a value outside -4096.0 … 4096.0; the "
         "default [-60.0,0.0] is kept.",
         [](const config::Settings& s) {
             // The offset pair is refused as a whole, since one of its two numbers is out of
             // range; ratio in the same panel is still read.
             EXPECT_EQ(s.safeArea.bottomPanel.ratio, 1.2f);
             EXPECT_TRUE(s.safeArea.bottomPanel.adjustForBannerAd);  // the bottom panel's own default
             EXPECT_FALSE(s.safeArea.header.adjustForBannerAd);
         }},
        {"config/achievements", R"({"groups": [{"achievementsType": 8, "goldReward": -40,
             "achievementObjects": [{"numRequestComplete": 3}]}]})",
         "config/achievements: groups[0].goldReward -40 is outside 0 … 1000000; the default 0 is kept.",
         [](const config::Settings& s) {
             // The file's list replaces the built-in ten, so one group remains. It survives its
             // bad goldReward, which alone falls back to 0. The size is asserted because groups[0]
             // is read next.
             ASSERT_EQ(s.achievements.groups.size(), 1u);
             EXPECT_EQ(s.achievements.groups[0].goldReward, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so the expected line must come from this load and not from an
        // earlier case.
        engine::Log::Clear();
        dir.Write(std::string(c.file) + ".json", c.text);
        // Loads all the settings files; those the case did not write are absent and leave their
        // built-in values.
        const config::Settings s = config::Settings::Load();
        EXPECT_TRUE(engine::Log::Contains(std::string("[Config] ") + c.line, engine::LogLevel::Error)) << Logged();
        // A fatal assertion inside a check returns from that lambda only, so the file below is
        // still removed.
        c.check(s);
        // Without this the next case would load this file as well, because Settings::Load reads
        // them all.
        std::filesystem::remove(dir.path() / (std::string(c.file) + ".json"));
    }
}

// The device list spoilt by one value is refused whole, naming the profile's place and key.
TEST_F(SettingsTest, ADeviceValueOutsideItsRangeSpoilsTheList) {
    // Nothing is allowed in the log here, unlike in the test above: the reason comes back through
    // the string argument.
    engine::Resources::SetRoot(dir.path());
    // The first profile is valid, so the refusal of the list can only come from the second one,
    // whose inset of -4 is below 0.
    dir.Write("config/devices.json", R"({"devices": [{"name": "a", "width": 1080, "height": 1920},
        {"name": "b", "width": 1080, "height": 1920, "safeInsets": [0, -4, 0, 0]}]})");
    std::string why;
    EXPECT_FALSE(DeviceProfile::LoadAll(&why));
    EXPECT_EQ(why, "the device list config/devices: devices[1].safeInsets [0,-4,0,0] holds a value outside 0.0 … 16384.0");
    EXPECT_FALSE(engine::Log::Contains("[Config]", engine::LogLevel::Error));  // the caller reports it
}

}  // namespace
