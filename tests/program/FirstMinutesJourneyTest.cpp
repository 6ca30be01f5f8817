#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "support/EngineGlobals.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A player's first minutes through the real program with no display: the tutorial, the back key,
// the notices that say why nothing happened, and when ads come.
class FirstMinutesJourneyTest : public ::testing::Test {
protected:
    std::string Common() const {
        return "--headless --log-level info --seed 5 --now 2026-03-01T10:00 --data-dir " + (dir / "data").string();
    }
    ProgramResult Script(const std::string& text, const std::string& extra = "") const {
        return RunVelmoraScript(text, Common() + " " + extra, dir);
    }
    // A store from an older version: a profile at `lastLevel` with `gold`, plus `more` store values.
    void ImportOldStore(int lastLevel, int gold, const std::string& more = "") const {
        const fs::path save = dir / "save.json";
        std::ofstream(save) << R"({"Data":"{\"gold\":)" << gold << R"(,\"lastLevel\":)" << lastLevel
                            << R"(,\"dayGift\":1,\"monthGift\":3,\"yearGift\":2026,\"boosterWordHintTile\":0,)"
                            << R"(\"boosterShowFullWord\":0,\"boosterShuffle\":0}","FirstLoginApp":1)" << more << "}";
        const ProgramResult r = RunVelmora("--import-save " + save.string() + " --data-dir " + (dir / "data").string(), dir);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    engine::OrderedJson Exported() const {
        const ProgramResult r = RunVelmora("--export-save --data-dir " + (dir / "data").string(), dir);
        EXPECT_EQ(r.status, 0) << r.err;
        return engine::OrderedJson::parse(r.out, nullptr, false);
    }
    // The visible objects a script's `dump` on line `line` listed.
    static std::string DumpOf(const std::string& out, int line) {
        const std::string marker = "line " + std::to_string(line) + ": dump ok";
        const std::size_t end = out.find(marker);
        if (end == std::string::npos) {
            ADD_FAILURE() << "no dump on line " << line;
            return {};
        }
        const std::size_t start = out.rfind(" ok\n", end);
        return out.substr(start == std::string::npos ? 0 : start, end - (start == std::string::npos ? 0 : start));
    }

    TempDir temp;
    const fs::path dir = temp.path();
};

constexpr const char* kFirstStart = R"(wait 0.4
tap Gift
wait 0.7
tap Claim
wait 1
expect no-popup
)";

constexpr const char* kLevel1Words = "spell COW\nspell PIG\nspell HEN\nspell DUCK\n";

// A fresh save's first level: the hand traces a word until one is found, then the boosters are
// named one at a time; the save remembers it, so a second start shows nothing of it again.
TEST_F(FirstMinutesJourneyTest, TheTutorialTeachesAFreshSaveOnce) {
    const ProgramResult r = Script(std::string(kFirstStart) + R"(tap Play
wait 2.6
expect text TutorialTip "Drag across the letters to spell a word"
dump
spell COW
wait 1.5
expect text TutorialTip "Reveals a letter"
dump
wait 4.2
expect text TutorialTip "Solves this board"
wait 4.2
expect text TutorialTip "Deals the letters again"
)");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string before = DumpOf(r.out, 10), after = DumpOf(r.out, 14);
    EXPECT_NE(before.find("Canvas/Tutorial/Content/TutorialHand"), std::string::npos) << before;
    EXPECT_EQ(after.find("TutorialHand"), std::string::npos) << after;
    const auto stored = engine::OrderedJson::parse(Exported()["Tutorial"].get<std::string>(), nullptr, false);
    EXPECT_EQ(stored["handDone"], true);
    EXPECT_EQ(stored["tipsSeen"], (engine::OrderedJson{"BoosterHint", "BoosterFullWord", "BoosterShuffle"}));

    // Level 1 again on the same save: no hand; and the tip line's button skips a tip.
    const ProgramResult again = Script("wait 0.5\ntap Play\nwait 2.6\ndump\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(DumpOf(again.out, 4).find("Tutorial"), std::string::npos) << again.out;
}

// An old save (from before the tutorial) is never taught; "How to play" replays it on the board in
// play, and the tip line's skip button ends it.
TEST_F(FirstMinutesJourneyTest, AnOldSaveIsNotTaughtUntilHowToPlay) {
    ImportOldStore(3, 100);
    const ProgramResult r = Script(R"(wait 0.5
expect no-popup
tap Play
wait 2.6
dump
tap Settings
wait 0.4
expect text HowToPlay "How to play"
tap HowToPlay
wait 0.4
expect text TutorialTip "Drag across the letters to spell a word"
screenshot )" + (dir / "replay.png").string() + R"(
tap TutorialSkip
wait 0.2
dump
)");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(DumpOf(r.out, 5).find("Tutorial"), std::string::npos) << r.out;
    EXPECT_EQ(DumpOf(r.out, 15).find("TutorialHand"), std::string::npos) << r.out;
}

// Reduced motion: the hand is a still arrow on the word's first letter.
TEST_F(FirstMinutesJourneyTest, ReducedMotionShowsAStillArrow) {
    const ProgramResult r = Script(std::string(kFirstStart) + R"(tap Settings
wait 0.4
tap ReducedMotion
key back
wait 0.4
tap Play
wait 2.6
dump
wait 0.7
dump
)");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string first = DumpOf(r.out, 14), later = DumpOf(r.out, 16);
    const std::size_t at = first.find("\"path\":\"Canvas/Tutorial/Content/TutorialHand\"");
    ASSERT_NE(at, std::string::npos) << first;
    const std::string line = first.substr(at, first.find('\n', at) - at);
    EXPECT_NE(later.find(line), std::string::npos) << "the arrow moved: " << line << "\n" << later;
}

// Back closes what is on top: the closed gift stays, the opened one is taken; the drawer before the
// screen, on the menu and in a level; the win popup goes to the menu with nothing left over it.
TEST_F(FirstMinutesJourneyTest, BackClosesWhatIsOnTopFirst) {
    const ProgramResult r = Script(std::string(R"(wait 0.4
expect popup gift
key back
wait 0.5
expect popup gift
tap Gift
wait 0.7
key back
wait 1
expect no-popup
expect profile gold 260
tap Settings
wait 0.4
key back
wait 0.4
expect screen menu
dump
tap Play
wait 2.6
tap Settings
wait 0.4
key back
wait 0.4
expect screen game
)") + kLevel1Words + R"(wait 1.6
expect popup win
key back
wait 0.8
expect screen menu
expect no-popup
expect profile lastLevel 2
expect text Play/Level "Level 2"
)");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(DumpOf(r.out, 17).find("SettingsButtons/Music"), std::string::npos) << "the drawer is still open";
}

// Back on the win popup while its bar still runs: the bonus it was about to pay is paid all the same.
TEST_F(FirstMinutesJourneyTest, BackOnTheWinPopupKeepsItsBonus) {
    ImportOldStore(1, 500);
    const fs::path save = dir / "bonus.json";
    std::ofstream(save) << R"({"Data":"{\"gold\":500,\"lastLevel\":1,\"ProgressEarnReward\":9,\"dayGift\":1,)"
                        << R"(\"monthGift\":3,\"yearGift\":2026}","FirstLoginApp":1})";
    ASSERT_EQ(RunVelmora("--import-save " + save.string() + " --data-dir " + (dir / "data").string(), dir).status, 0);
    const ProgramResult r = Script(std::string("wait 0.5\ntap Play\nwait 2.6\n") + kLevel1Words +
                                   "wait 1.25\nexpect popup win\nkey back\nwait 0.8\nexpect screen menu\n"
                                   "expect no-popup\nexpect profile ProgressEarnReward 0\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto profile = engine::OrderedJson::parse(Exported()["Data"].get<std::string>(), nullptr, false);
    EXPECT_GE(profile["gold"].get<int>(), 560) << profile.dump();
}

// The level list and the achievements each get their tip the first time they open; back from the
// list (opened from the drawer) goes back to the menu, not to a drawer no longer on screen.
TEST_F(FirstMinutesJourneyTest, TheListsTipsComeOnceEach) {
    const ProgramResult r = Script(std::string(kFirstStart) + R"(tap Settings
wait 0.4
tap Levels
wait 0.6
expect text TutorialTip "Replay any level you have won, or play the next one"
key back
wait 0.5
expect screen menu
tap Achievements
wait 0.6
expect text TutorialTip "Reach goals and claim their gold here"
key back
wait 0.5
tap Achievements
wait 0.6
dump
)");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(DumpOf(r.out, 22).find("TutorialTip"), std::string::npos) << r.out;
}

// Back on the rate dialog answers "Later", as its own button would.
TEST_F(FirstMinutesJourneyTest, BackOnTheRateDialogAsksAgainLater) {
    ImportOldStore(4, 100,
                   R"(,"RatePrompt_launches":5,"RatePrompt_events":5,"RatePrompt_firstDay":1,"RatePrompt_answer":0)");
    const ProgramResult r =
        Script("wait 0.6\nexpect popup rate\ndump\nkey back\nwait 0.5\nexpect no-popup\nexpect screen menu\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Its answers stand apart, none touching the next: [x, y, width, height] from the dump.
    const std::string dump = DumpOf(r.out, 3);
    std::vector<std::pair<int, int>> spans;  // top and bottom
    for (const char* name : {"RateNow", "Later", "Never"}) {
        const std::size_t at = dump.find("\"path\":\"Canvas/RatePopup/Panel/" + std::string(name) + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        const auto line = engine::OrderedJson::parse(dump.substr(at - 1, dump.find('\n', at) - at + 1));
        spans.emplace_back(line["rect"][1].get<int>(), line["rect"][1].get<int>() + line["rect"][3].get<int>());
    }
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_GE(spans[i].first - spans[i - 1].second, 20) << i;
    EXPECT_GT(Exported()["RatePrompt_remindDay"].get<int>(), 0);
}

// The rate dialog never opens over the daily gift: it waits for the gift to be answered.
TEST_F(FirstMinutesJourneyTest, TheRateDialogWaitsForTheGift) {
    ImportOldStore(4, 100,
                   R"(,"RatePrompt_launches":5,"RatePrompt_events":5,"RatePrompt_firstDay":1,"RatePrompt_answer":0)");
    const ProgramResult r = RunVelmoraScript("wait 0.6\nexpect popup gift\ntap Gift\nwait 0.7\ntap Claim\nwait 1\n"
                                             "expect popup rate\n",
                                             "--headless --seed 5 --now 2026-03-02T10:00 --data-dir " +
                                                 (dir / "data").string(),
                                             dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("line 2: expect popup gift ok"), std::string::npos);
}

// Every refusal says why, in one short notice.
TEST_F(FirstMinutesJourneyTest, EveryRefusalSaysWhy) {
    ImportOldStore(3, 5);
    const ProgramResult none = Script(R"(wait 0.5
tap DailyChallenge
expect text Notice "Win level 5 to unlock"
tap Play
wait 2.6
tap FreeGold
expect text Notice "No video ready yet. Try later!"
tap BoosterHint
expect text Notice "Not enough gold"
expect profile gold 5
tap Settings
wait 0.4
tap Rate
expect text Notice "The store page opened in your browser"
tap Levels
wait 0.5
tap Pack1
wait 0.5
tap Level7
expect text Notice "Win level 6 to unlock"
)", "--ads nofill");
    ASSERT_EQ(none.status, 0) << none.out << none.err;

    // With a video ready, too little gold comes with the offer of one, which pays the free gold.
    const ProgramResult offer = Script(R"(wait 1
tap Play
wait 2.6
tap BoosterFullWord
expect text Notice "Not enough gold. Watch a video for free gold? Watch"
tap NoticeAction
wait 0.5
expect text AdCountdown "Reward in 15"
wait 15
tap AdClose
wait 1.5
expect profile gold 35
)", "--ads fill");
    ASSERT_EQ(offer.status, 0) << offer.out << offer.err;
}

// Back on a daily challenge's win popup takes its reward, as its claim button would.
TEST_F(FirstMinutesJourneyTest, BackOnTheDailyWinTakesItsReward) {
    const fs::path save = dir / "daily.json";
    std::ofstream(save) << R"({"Data":"{\"gold\":300,\"lastLevel\":5,\"dayGift\":1,\"monthGift\":3,)"
                           R"(\"yearGift\":2026,\"dayChallenge\":28,\"monthChallenge\":2,\"yearChallenge\":2026,)"
                           R"(\"totalDay\":2,\"levelDaily\":0,\"newLevelDailyChallenge\":false}","FirstLoginApp":1})";
    ASSERT_EQ(RunVelmora("--import-save " + save.string() + " --data-dir " + (dir / "data").string(), dir).status, 0);
    const ProgramResult r = Script(std::string("wait 1\ntap DailyChallenge\nwait 16\ntap AdClose\nwait 2.5\n") +
                                       kLevel1Words +
                                       "wait 1.6\nexpect popup win\nkey back\nwait 1\nexpect screen menu\n"
                                       "expect no-popup\nexpect profile gold 360\nexpect profile dayChallenge 1\n",
                                   "--ads fill");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
}

// A daily challenge paid for with a video stays open, without another, for the rest of the day.
TEST_F(FirstMinutesJourneyTest, APaidDailyChallengeStaysOpenAllDay) {
    ImportOldStore(6, 100);
    const ProgramResult r = Script(R"(wait 1
tap DailyChallenge
wait 16
tap AdClose
wait 2.5
expect screen game
key back
wait 0.5
expect screen menu
tap DailyChallenge
wait 2.5
expect screen game
)", "--ads fill");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
}

// The assets with the interstitial's waits set to nothing but its turn by wins, so that a short
// autoplay shows the turns.
fs::path AssetsWithQuickInterstitials(const fs::path& root) {
    // Copied, not linked: the game refuses links that lead out of its assets folder.
    fs::copy(BuiltAssets(), root, fs::copy_options::recursive);
    std::ifstream in(fs::path(BuiltAssets()) / "config" / "ads.json");
    std::string ads(std::istreambuf_iterator<char>(in), {});
    for (auto [from, to] : {std::pair{"\"saveMinutes\": 5", "\"saveMinutes\": 0"}, {"\"gapSeconds\": 90", "\"gapSeconds\": 0"}}) {
        const std::size_t at = ads.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) ads.replace(at, std::string(from).size(), to);
    }
    std::ofstream(root / "config" / "ads.json") << ads;
    return root;
}

// Ads wait their turn: none in a fresh save's first minutes; with only the turn by wins left, the
// first after level 5's win popup has been left, then one every third win; never over the popup.
TEST_F(FirstMinutesJourneyTest, InterstitialsWaitTheirTurn) {
    const ProgramResult fresh = RunVelmora("--autoplay 10 --ads fill " + Common(), dir);
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.err.find("HandleInterstitialOpened"), std::string::npos) << fresh.err;

    const fs::path assets = AssetsWithQuickInterstitials(dir / "assets");
    const ProgramResult quick =
        RunVelmora("--headless --autoplay 10 --ads fill --log-level info --seed 5 --now 2026-03-01T10:00 --assets " +
                       assets.string() + " --data-dir " + (dir / "quick").string(),
                   dir);
    ASSERT_EQ(quick.status, 0) << quick.err;
    for (int level = 1; level <= 10; ++level) {
        const bool shown = quick.err.find("An interstitial after the win of level " + std::to_string(level) + ".") !=
                           std::string::npos;
        EXPECT_EQ(shown, level == 5 || level == 8) << level;
    }
}

}  // namespace
