#include <gtest/gtest.h>

#include <string>

#include "support/GameFixture.h"
#include "support/ScriptRun.h"

namespace {

bool ShowsTip(const std::string& dump) { return dump.find("/TutorialTip/TutorialSkip\"") != std::string::npos; }

class TutorialUnderPopup : public GameFixture {
protected:
    // Runs `steps` and then a dump; the dump's text.
    std::string Dump(const std::string& steps) {
        const ScriptResult r = RunScript(*scene, *runner, steps + "dump\n");
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
};

// A fresh save's first level, played to its win with a booster tip on the screen: the win popup
// covers the game, so the tip leaves the screen and its seconds stop however long the popup stays;
// the next level shows it again for the rest of them, and the tips go on from there.
TEST_F(TutorialUnderPopup, ABoosterTipWaitsWhileTheWinPopupCoversTheGame) {
    Boot();
    EXPECT_TRUE(ShowsTip(Dump(R"(wait 0.4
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
)"))) << "the tip is on the game before the win";
    EXPECT_FALSE(ShowsTip(Dump("spell DUCK\nwait 1.6\nexpect popup win\n"))) << "the tip shows over the win popup";
    EXPECT_TRUE(ShowsTip(Dump(R"(wait 5
tap Next
wait 0.3
expect no-popup
expect text TutorialTip "Reveals a letter"
)"))) << "the tip's seconds ran out under the popup";
    EXPECT_EQ(RunScript(*scene, *runner, "wait 2.5\nexpect text TutorialTip \"Solves this board\"\n").err, "");
}

// The first level's line stands where the word banner shows the letters being spelled: it steps
// aside while a selection is made, and comes back when it is taken back.
TEST_F(TutorialUnderPopup, TheHandsLineMakesWayForTheLettersBeingSpelled) {
    Boot();
    EXPECT_TRUE(ShowsTip(Dump("wait 0.4\ntap Gift\nwait 0.7\ntap Claim\nwait 1\ntap Play\nwait 2.6\n")));
    EXPECT_FALSE(ShowsTip(Dump("type co\nexpect text SelectedWord \"CO\"\n"))) << "the line covers the banner";
    EXPECT_TRUE(ShowsTip(Dump("key Backspace\nkey Backspace\nwait 0.1\n")));
}

}  // namespace
