#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The text of the dump on script line `line` of `out`.
std::string DumpOf(const std::string& out, int line) {
    const std::string marker = "line " + std::to_string(line) + ": dump ok";
    const std::size_t end = out.find(marker);
    if (end == std::string::npos) return "<no dump on line " + std::to_string(line) + ">";
    const std::size_t start = out.rfind(" ok\n", end);
    return out.substr(start == std::string::npos ? 0 : start, end - (start == std::string::npos ? 0 : start));
}

bool ShowsTip(const std::string& dump) { return dump.find("/TutorialTip/TutorialSkip\"") != std::string::npos; }

// A fresh save's first level, played to its win with a booster tip on the screen: the win popup
// covers the game, so the tip leaves the screen and its seconds stop however long the popup stays;
// the next level shows it again for the rest of them, and the tips go on from there.
TEST(TutorialUnderPopup, ABoosterTipWaitsWhileTheWinPopupCoversTheGame) {
    TempDir temp;
    const fs::path dir = temp.path();
    const fs::path shot = dir / "win.png";
    const std::string script = std::string(R"(wait 0.4
tap Gift
wait 0.7
tap Claim
wait 1
tap Play
wait 2.6
spell COW
spell PIG
spell HEN
wait 0.5
expect text TutorialTip "Reveals a letter"
dump
spell DUCK
wait 1.6
expect popup win
dump
screenshot )") + shot.string() + R"(
wait 5
tap Next
wait 0.3
expect no-popup
expect text TutorialTip "Reveals a letter"
dump
wait 2.5
expect text TutorialTip "Solves this board"
)";
    const ProgramResult r = RunVelmoraScript(
        script, "--headless --seed 5 --now 2026-03-01T10:00 --data-dir " + (dir / "data").string(), dir);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_TRUE(ShowsTip(DumpOf(r.out, 13))) << "the tip is on the game before the win";
    EXPECT_FALSE(ShowsTip(DumpOf(r.out, 17))) << "the tip shows over the win popup";
    EXPECT_GT(fs::file_size(shot), 0u);
    EXPECT_TRUE(ShowsTip(DumpOf(r.out, 24))) << "the tip's seconds ran out under the popup";
}

}  // namespace
