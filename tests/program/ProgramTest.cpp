/*
 * Runs the built program from its command line and judges it by exit status, output, screenshots
 * and the store it leaves behind. The tests cover usage errors, moving saves in and out, level
 * checking and generation, autoplay, scripted journeys and the daily challenge. Many follow one
 * path: prepare a store directly or through --import-save, run the program on it, then open the
 * store or export it to see what was kept. In these tests status 2 means the arguments were
 * refused, and status 1 that the work itself failed. Stores opened by a test to prepare data are
 * closed before the program runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "levels/LevelPositionCodec.h"
#include "engine/backend/ImageFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

namespace {
// Returns the whole file as text, or an empty string if it cannot be opened.
std::string Slurp(const fs::path& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a folder of its own, so no store, script or image carries over to the next test.
// Tests also open stores in their own process, and the console log is off for that time.
class ProgramTest : public ::testing::Test {
protected:
    TempDir temp;
    // Must stay below temp: members are initialised in declaration order, and this path is read
    // from temp.
    const fs::path dir = temp.path();
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    // Gives the option and its value as one piece of text without a leading space, so callers put
    // the separator in themselves.
    std::string DataDir() const { return "--data-dir " + (dir / "data").string(); }
};
}  // namespace

TEST_F(ProgramTest, HelpVersionAndUsageErrors) {
    const ProgramResult help = RunVelmora("--help", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const ProgramResult version = RunVelmora("--version", dir);
    EXPECT_EQ(version.status, 0);
    // A search with rfind that may only match at position 0 is a test for how the text starts.
    EXPECT_EQ(version.out.rfind("velmora ", 0), 0u);
    // The bad calls are an unknown option, --frames without --headless, a negative count, an
    // unreadable time, an option without its value, an unknown log level and two run modes at
    // once. No a.txt exists, and a script that cannot be read gives status 1, so status 2 in the
    // last case shows that the clash of options is found first.
    for (const char* bad : {"--bogus", "--frames 3", "--headless --frames -1", "--headless --now tomorrow",
                            "--data-dir", "--log-level loud", "--headless --script a.txt --frames 3"}) {
        const ProgramResult r = RunVelmora(bad, dir);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("velmora: "), std::string::npos) << bad;
    }
}

TEST_F(ProgramTest, ExportAndImportMoveTheWholeStore) {
    {
        // The inner block closes the store, so its contents are on disk before another process
        // opens it.
        engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
        store.SetString("Data", R"({"gold":321,"name":"Ağaç"})");
        store.SetInt("LevelCompleted_1", 1);
    }
    const ProgramResult exported = RunVelmora("--export-save " + DataDir(), dir);
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The whole output is compared, which pins the format: strings stay strings with their quotes
    // escaped, integers are plain numbers, letters outside ASCII are kept as they are, and one
    // newline ends the text.
    EXPECT_EQ(exported.out, "{\"Data\":\"{\\\"gold\\\":321,\\\"name\\\":\\\"Ağaç\\\"}\",\"LevelCompleted_1\":1}\n");

    const fs::path file = dir / "save.json";
    std::ofstream(file) << exported.out;
    const std::string other = "--data-dir " + (dir / "other").string();
    {
        engine::KeyValueStore store(dir / "other" / "velmora.sqlite");
        // Without a key that the export lacks, a merging import would pass this test as well.
        store.SetInt("stale", 5);  // replaced, not merged
    }
    const ProgramResult imported = RunVelmora("--import-save " + file.string() + " " + other, dir);
    ASSERT_EQ(imported.status, 0) << imported.err;
    engine::KeyValueStore copy(dir / "other" / "velmora.sqlite");
    EXPECT_EQ(copy.GetString("Data"), R"({"gold":321,"name":"Ağaç"})");
    EXPECT_EQ(copy.GetInt("LevelCompleted_1"), 1);
    EXPECT_FALSE(copy.HasKey("stale"));
}

TEST_F(ProgramTest, ImportRefusesWhatIsNotAnExportAndChangesNothing) {
    {
        engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
        store.SetInt("keep", 1);
    }
    // In turn: an array at the top, text that is not JSON, a fraction, a nested object, a boolean
    // and a number too big for 32 bits. The last one follows a valid pair, so an import that wrote
    // pairs as it read them would leave "ok" behind.
    const char* bad[] = {"[1,2,3]", "not json", R"({"a":1.5})", R"({"a":{"b":1}})", R"({"a":true})",
                         R"({"ok":1,"big":99999999999})"};
    for (const char* content : bad) {
        const fs::path file = dir / "bad.json";
        std::ofstream(file) << content;
        const ProgramResult r = RunVelmora("--import-save " + file.string() + " " + DataDir(), dir);
        EXPECT_EQ(r.status, 1) << content;
        EXPECT_NE(r.err.find("not a save export"), std::string::npos) << content;
    }
    // A file that does not exist gives the same status as one with bad contents.
    EXPECT_EQ(RunVelmora("--import-save " + (dir / "missing.json").string() + " " + DataDir(), dir).status, 1);
    engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
    EXPECT_EQ(store.GetInt("keep"), 1);
    // One key in total shows that nothing from the refused files, such as "ok", got in beside
    // "keep".
    EXPECT_EQ(store.All().size(), 1u);
}

TEST_F(ProgramTest, HeadlessBootWritesTheFirstProfile) {
    const ProgramResult r = RunVelmora("--headless --frames 30 --seed 3 --now 2026-12-23T10:00 " + DataDir(), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
    const std::string profile = store.GetString("Data");
    // The gift date comes from --now, so the fixed clock makes the expected text exact: 23, 12 and
    // 2026.
    EXPECT_NE(profile.find("\"dayGift\":23,\"monthGift\":12,\"yearGift\":2026"), std::string::npos) << profile;
}

TEST_F(ProgramTest, ShippedLevelsPassTheChecker) {
    const ProgramResult r = RunVelmora("--check-levels", dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("levels checked, 0 faults"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, AutoplayWinsEveryShippedLevel) {
    const ProgramResult r = RunVelmora("--headless --autoplay 200 --seed 11 " + DataDir(), dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The summary is the last JSON object printed, and its text is taken from the last opening
    // brace. This holds only while the summary has no object nested inside it.
    const std::string last = r.out.substr(r.out.rfind('{'));
    EXPECT_NE(last.find("\"levels_played\":200,\"levels_won\":200"), std::string::npos) << last;
    // Found words reached the store as a player's would.
    engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
    EXPECT_NE(store.GetString("LevelData_200").find("\"completed\":true"), std::string::npos);
}

// From the menu of a fresh store, through the gift and the win popups: the progress reaches the
// store; a profile one level short of the bonus gets it on the way and starts counting again.
TEST_F(ProgramTest, AutoplayRecordsTheProgressOfEachWin) {
    const ProgramResult r = RunVelmora("--headless --autoplay 3 --seed 1 --now 2026-03-01T10:00 " + DataDir(), dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto summary = engine::OrderedJson::parse(r.out.substr(r.out.rfind('{')));
    EXPECT_EQ(summary["levels_won"], 3);
    // Play begins at level 1, and lastLevel names the level to play next, so three wins give 4.
    EXPECT_EQ(summary["last_level"], 4);
    // Only the type of the gold value is checked; the amount is left open.
    EXPECT_TRUE(summary["gold"].is_number_integer()) << summary;
    const ProgramResult exported = RunVelmora("--export-save " + DataDir(), dir);
    ASSERT_EQ(exported.status, 0);
    const auto save = engine::OrderedJson::parse(exported.out);
    // Parsed a second time because the export holds the profile as a string that is itself JSON.
    const auto profile = engine::OrderedJson::parse(save["Data"].get<std::string>());
    EXPECT_EQ(profile["lastLevel"], 4);
    EXPECT_EQ(profile["ProgressEarnReward"], 3);
    for (const char* key : {"LevelCompleted_1", "LevelCompleted_2", "LevelCompleted_3"}) EXPECT_EQ(save[key], 1) << key;
    // Level 4 has been reached but not won, so it must have no completion mark.
    EXPECT_FALSE(save.contains("LevelCompleted_4"));

    const fs::path ten = dir / "ten.json";
    // Progress starts at 9. The first win makes it 10, which pays the bonus and resets it to 0,
    // and the second win makes it 1. Over the same two wins lastLevel goes from 10 to 12.
    std::ofstream(ten) << R"({"Data":"{\"gold\":100,\"lastLevel\":10,\"ProgressEarnReward\":9,\"dayGift\":1,)"
                          R"(\"monthGift\":3,\"yearGift\":2026}","FirstLoginApp":1})";
    const ProgramResult imported = RunVelmora("--import-save " + ten.string() + " " + DataDir(), dir);
    ASSERT_EQ(imported.status, 0) << imported.err;
    const ProgramResult two = RunVelmora("--headless --autoplay 2 --seed 1 --now 2026-03-01T10:00 " + DataDir(), dir);
    ASSERT_EQ(two.status, 0) << two.out << two.err;
    const auto after = engine::OrderedJson::parse(
        engine::OrderedJson::parse(RunVelmora("--export-save " + DataDir(), dir).out)["Data"].get<std::string>());
    EXPECT_EQ(after["lastLevel"], 12);
    EXPECT_EQ(after["ProgressEarnReward"], 1);
}

// Generator and checker are tested against each other: what the first writes for all 200 levels
// must pass the second without a fault.
TEST_F(ProgramTest, RegeneratedPositionFilesPassTheChecker) {
    const fs::path out = dir / "positions";
    const ProgramResult made = RunVelmora("--headless --make-level-position --seed 5 --out " + out.string(), dir);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("200 position files written"), std::string::npos) << made.out;
    const ProgramResult checked = RunVelmora("--check-levels --positions " + out.string(), dir);
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find("200 levels checked, 0 faults"), std::string::npos) << checked.out;

    // A broken file is found and named.
    std::ofstream(out / "7_Position.json") << "{\"private_ad\":[]}";
    // The stream above replaced only level 7, so the other position files are still good and the
    // fault must name this one by number and path.
    const ProgramResult broken = RunVelmora("--check-levels --positions " + out.string(), dir);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("level 7 (" + (out / "7_Position.json").string() + "): holds 0 layers"), std::string::npos)
        << broken.out;
}

// What regenerate.sh runs: the board fixture's own levels, the hand-placed board kept as pinned.
TEST_F(ProgramTest, AuthoringModeTakesAnotherAssetsFolderAndPinnedBoards) {
    // The fixture is found from the source assets folder, so the test does not depend on the
    // directory it is started in.
    const fs::path fixture = fs::path(VELMORA_SOURCE_ASSETS).parent_path() / "tests/fixtures/board";
    const fs::path out = dir / "positions";
    const std::string assets = " --assets " + (fixture / "assets").string();
    const ProgramResult made = RunVelmora("--headless --make-level-position --seed 3" + assets + " --pins " +
                                              (fixture / "pins.json").string() + " --out " + out.string(),
                                          dir);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("2 position files written"), std::string::npos) << made.out;
    const auto written = LevelPositionCodec::Decode(Slurp(out / "1_Position.json"));
    const auto committed = LevelPositionCodec::Decode(Slurp(fixture / "assets/LevelPosition/1_Position.json"));
    // Decoding may yield nothing, so both results are checked before they are dereferenced below.
    ASSERT_TRUE(written && committed);
    // Only this board is compared, because it is the pinned one: it must equal the committed board
    // whatever seed the run was given.
    EXPECT_EQ((*written)[0][0], (*committed)[0][0]);
    const ProgramResult checked = RunVelmora("--check-levels" + assets + " --positions " + out.string(), dir);
    // The one fault is the fixture's on purpose: CAT inside CATER, for a word spelled across another's tiles.
    EXPECT_EQ(checked.status, 1) << checked.out;
    EXPECT_NE(checked.out.find("level 2 (levels/2.txt): layer 0: 'CAT' lies inside 'CATER'"), std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find("2 levels checked, 1 faults"), std::string::npos) << checked.out;

    // The key has two parts where three are needed, so the run must fail and quote the key.
    std::ofstream(dir / "bad_pins.json") << "{\"1/0\":{}}";
    const ProgramResult bad = RunVelmora("--headless --make-level-position" + assets + " --pins " +
                                             (dir / "bad_pins.json").string() + " --out " + out.string(),
                                         dir);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("bad_pins.json: '1/0' is not <level ID>/<layer>/<board>"), std::string::npos) << bad.err;
    // Pins mean nothing without the authoring mode, so the option alone is a usage error with
    // status 2, unlike the unreadable pins above with status 1.
    EXPECT_EQ(RunVelmora("--pins " + (fixture / "pins.json").string(), dir).status, 2);
}

TEST_F(ProgramTest, ScreenshotShowsTheMenu) {
    // Not a first start: today's gift is taken, so no popup covers the menu.
    const fs::path save = dir / "save.json";
    std::ofstream(save) << R"({"Data":"{\"gold\":200,\"lastLevel\":1,\"dayGift\":23,\"monthGift\":12,\"yearGift\":2026}"})";
    const ProgramResult imported = RunVelmora("--import-save " + save.string() + " " + DataDir(), dir);
    ASSERT_EQ(imported.status, 0) << imported.err;
    const fs::path png = dir / "shot.png";
    // The clock is set to the gift date in the imported profile, which is what keeps the popup
    // closed.
    const ProgramResult r = RunVelmora(
        "--headless --screenshot " + png.string() + " --after 1 --seed 2 --now 2026-12-23T10:00 " + DataDir(), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto img = engine::ImageFile::Load(png);
    // Loading can fail, and every check below reads through img, so the test stops here if it
    // does.
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1080);
    EXPECT_EQ(img->height, 1920);
    // Counts the pixels that match a colour test in rows y0 up to but not including y1, over the
    // full width. The test's true or false is added as 1 or 0.
    auto count = [&](int y0, int y1, auto&& is) {
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img->width; ++x) n += is(img->At(x, y, 0), img->At(x, y, 1), img->At(x, y, 2));
        return n;
    };
    // The name on cream board tiles, and the large green play button below it; no board.
    const auto cream = [](int r, int g, int b) { return r > 235 && g > 215 && b > 170 && b + 15 < r; };
    // The bounds are far from the edge cases. The title band has 330 rows of 1080 pixels, 356400
    // in all, of which over 60000 must be cream. The button band has 216000, of which over 80000
    // must be green. The board band is as large and may hold fewer than 2000 cream pixels. Pure
    // white does not count as cream, since blue must be more than 15 below red.
    const long titleCream = count(450, 780, cream);
    const long playGreen = count(1130, 1330, [](int r, int g, int b) { return g > r + 60 && g > b + 60; });
    const long boardCream = count(900, 1100, cream);
    EXPECT_GT(titleCream, 60000) << titleCream;
    EXPECT_GT(playGreen, 80000) << playGreen;
    EXPECT_LT(boardCream, 2000) << boardCream;
    // A negative delay is refused as a usage error.
    EXPECT_EQ(RunVelmora("--headless --screenshot " + png.string() + " --after -1", dir).status, 2);
}

// The player's journey from the menu into a level and back, driven through the real program with no
// display: a found word survives leaving the level, the music setting is saved, and the back key
// on the menu quits cleanly with the store closed.
TEST_F(ProgramTest, ScriptedJourneyFromTheMenuAndBackQuitsWithTheStoreIntact) {
    const fs::path script = dir / "journey.txt";
    std::ofstream(script) << R"(# gift > menu > play > a word > back > play again > music off > back > quit
expect popup gift
wait 0.4
tap Gift
wait 0.7
tap Claim
wait 0.7
expect no-popup
expect screen menu
expect text Play/Level "Level 1"
tap Play
wait 2.5
expect screen game
spell COW
wait 1.5
expect text HintPanel "C O W"
key back
wait 0.5
expect screen menu
tap Play
wait 2.5
expect screen game
expect text HintPanel "C O W"
tap Settings
wait 0.4
tap Music
expect profile muteMusic true
# back closes the open drawer first, then leaves the level
key back
wait 0.3
expect screen game
key back
wait 0.5
expect screen menu
key back
)";
    // The quit message is looked for at info level, so the run asks for that level.
    const ProgramResult r = RunVelmora(
        "--headless --log-level info --seed 4 --now 2026-12-23T10:00 --script " + script.string() + " " + DataDir(),
        dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Checking a middle line and the last one shows that the script ran to its end and did not
    // stop early with status 0.
    EXPECT_NE(r.out.find("line 14: spell COW ok\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 35: key back ok\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("[info] Quit Game"), std::string::npos);

    // Closed, not abandoned: no journal left beside the file, and everything is in it.
    EXPECT_FALSE(fs::exists(dir / "data" / "velmora.sqlite-wal"));
    // Opened only after the look for the journal, because opening the database here could itself
    // create or remove one.
    engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
    EXPECT_NE(store.GetString("Data").find("\"muteMusic\":true"), std::string::npos) << store.GetString("Data");
    const std::string words = store.GetString("LevelData_1");
    EXPECT_NE(words.find(R"("word":"COW","hintShow":0,"wordHint":"Farm animal that says moo","completed":true)"),
              std::string::npos)
        << words;
}

TEST_F(ProgramTest, AScriptStopsAtItsFirstFailingLine) {
    const fs::path script = dir / "fails.txt";
    std::ofstream(script) << "wait 0.2\nexpect screen game\ntap Play\n";
    const ProgramResult r = RunVelmora("--headless --script " + script.string() + " " + DataDir(), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "line 1: wait 0.2 ok\n");
    EXPECT_NE(r.err.find("script line 2: the screen is 'menu', not 'game'\n"), std::string::npos) << r.err;

    std::ofstream(script) << "wait 0.2\nwiggle\n";
    const ProgramResult typo = RunVelmora("--headless --script " + script.string() + " " + DataDir(), dir);
    EXPECT_EQ(typo.status, 1);
    EXPECT_TRUE(typo.out.empty());  // checked before the game starts
    EXPECT_NE(typo.err.find("script line 2: unknown command 'wiggle'"), std::string::npos);
    EXPECT_EQ(RunVelmora("--headless --script " + (dir / "missing.txt").string(), dir).status, 1);
}

// Day D (1 March) with lastLevel 5: the menu's daily button, the challenge level spelled to its win,
// the claim; then a second run that day finds it done. The challenge level is kept from the day before
// (catalogue entry 0), so the words are known.
TEST_F(ProgramTest, DailyChallengeScriptedJourney) {
    // Where the build has ads, the button's video is watched to its end and closed with its button;
    // the challenge's win, paid for with that video, brings no interstitial.
    const bool ads = RunVelmora("--help", dir).out.find("--ads") != std::string::npos;
    const fs::path save = dir / "save.json";
    // The last challenge was on 28 February 2026, the day before the run since that year has no 29
    // February, so a new one is due. The gift date is the day of the run, so no popup covers the
    // menu.
    std::ofstream(save) << R"({"Data":"{\"gold\":300,\"lastLevel\":5,\"dayGift\":1,\"monthGift\":3,)"
                           R"(\"yearGift\":2026,\"dayChallenge\":28,\"monthChallenge\":2,\"yearChallenge\":2026,)"
                           R"(\"totalDay\":2,\"levelDaily\":0,\"newLevelDailyChallenge\":false}","FirstLoginApp":1})";
    const ProgramResult imported = RunVelmora("--import-save " + save.string() + " " + DataDir(), dir);
    ASSERT_EQ(imported.status, 0) << imported.err;
    const fs::path script = dir / "daily.txt";
    // The first piece is made a std::string because two string literals cannot be joined with +.
    // The choice stands in parentheses because ?: binds more loosely than +. With ads the script
    // gains a 16 second wait and a tap on the close button; without them the level opens straight
    // away.
    std::ofstream(script) << std::string(R"(# menu > daily challenge > its level > claim
wait 1
expect no-popup
expect text DailyChallenge "Play for a reward"
tap DailyChallenge
)") + (ads ? "wait 16\ntap AdClose\n" : "") + R"(wait 2.5
expect screen game
expect text TextInfor0 "Daily Challenge"
spell COW
spell PIG
spell HEN
spell DUCK
wait 1.6
expect popup win
)" + R"(expect text Daily/Claim "Claim: 60"
tap Daily/Claim
wait 1
expect screen menu
expect no-popup
expect profile dayChallenge 1
expect profile monthChallenge 3
expect profile lastLevel 5
expect profile gold 360
expect text DailyChallenge "Come back the next day"
)";
    // The script expects 360 gold from the 300 imported plus the 60 claimed, and lastLevel still
    // at 5 because a challenge does not move the player on.
    const std::string run = "--headless --seed 4 --now 2026-03-01T10:00 --script " + script.string() + " " + DataDir();
    const ProgramResult first = RunVelmora(run, dir);
    ASSERT_EQ(first.status, 0) << first.out << first.err;

    // Eleven hours later on the same date the button must still say to come back, and a tap on it
    // must leave the menu on screen.
    std::ofstream(script) << "wait 0.3\nexpect text DailyChallenge \"Come back the next day\"\ntap DailyChallenge\n"
                             "wait 1\nexpect screen menu\n";
    const ProgramResult again =
        RunVelmora("--headless --seed 4 --now 2026-03-01T21:00 --script " + script.string() + " " + DataDir(), dir);
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
    EXPECT_EQ(store.GetString("LevelData_1").find("\"completed\":true"), std::string::npos);  // a fresh start next time
    // The challenge win must not mark level 1 as completed for normal play.
    EXPECT_FALSE(store.HasKey("LevelCompleted_1"));
}

// A store that cannot be opened for a passing reason is left as it was, with one clear line and status 1.
TEST_F(ProgramTest, AStoreThatCannotBeOpenedEndsWithOneLineAndIsLeftAlone) {
    // A folder under the database's name makes opening fail for any user, while file permissions
    // would not stop root.
    fs::create_directories(dir / "data" / "velmora.sqlite");  // a folder where the file should be
    const ProgramResult r = RunVelmora("--headless --frames 1 " + DataDir(), dir);
    EXPECT_EQ(r.status, 1);
    const std::string message = r.err;
    // Matching at position 0 shows that nothing else was printed before this message.
    EXPECT_EQ(message.rfind("velmora: the save store ", 0), 0u) << message;
    EXPECT_NE(message.find("it was left as it was"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_directory(dir / "data" / "velmora.sqlite"));
}

// Files that are not saves the game could start from are refused before anything is written.
TEST_F(ProgramTest, AdversarialImportsAreRefusedAndTheStoreIsLeftAsItWas) {
    // A valid profile is imported first, so there is something that a refused import could damage.
    const std::string good = R"({"Data":"{\"gold\":77,\"lastLevel\":3}"})";
    std::ofstream(dir / "good.json") << good;
    const ProgramResult imported = RunVelmora("--import-save " + (dir / "good.json").string() + " " + DataDir(), dir);
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The large number is 2 to the power 64 minus 1, which no signed 64-bit integer can hold. The
    // 200 nested brackets are well-formed, so that case is refused for its depth alone, though the
    // message is the one for text that is not JSON.
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"no profile", R"({"LevelData_1":"{\"private_ad\":[]}"})", "no \"Data\" profile"},
        {"unsigned past the range", R"({"Data":"{}","x":18446744073709551615})", "outside the integer range"},
        {"profile unreadable", R"({"Data":"[1,2]"})", "profile cannot be read"},
        {"found words unreadable", R"({"Data":"{}","LevelData_2":"{\"private_ad\":3}"})", "'LevelData_2' cannot be read"},
        {"nested too deep", std::string(200, '[') + std::string(200, ']'), "not JSON"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / "bad.json";
        std::ofstream(file) << c.text;
        const ProgramResult r = RunVelmora("--import-save " + file.string() + " " + DataDir(), dir);
        EXPECT_EQ(r.status, 1) << c.name;
        // Each case must fail for its own reason, since status 1 alone would not tell the checks
        // apart.
        EXPECT_NE(r.err.find(c.why), std::string::npos) << c.name << ": " << r.err;
    }
    // A path that exists but is a folder gets a message of its own.
    const ProgramResult folder = RunVelmora("--import-save " + dir.string() + " " + DataDir(), dir);
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("not a regular file"), std::string::npos) << folder.err;
    engine::KeyValueStore store(dir / "data" / "velmora.sqlite");
    // The profile must match the first import character for character after all the refusals.
    EXPECT_EQ(store.GetString("Data"), "{\"gold\":77,\"lastLevel\":3}");
}
