/*
 * Checks the script language that drives the game like a player, first as text and then against a
 * booted game. Parsing turns each line into its source and its words or gives one numbered error.
 * Running performs the lines in order on the live scene, echoes each success to the output and
 * stops at the first failure with status 1. The tests compare these texts exactly or by their
 * start, so the wording of messages is part of the contract.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "tools/PlayerScript.h"

namespace {

TEST(PlayerScriptParse, RefusesAMalformedLineBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"wait 1\nfly away\n", "script line 2: unknown command 'fly'"},
        {"# warm up\n\nwait soon\n", "script line 3: expected: wait SECONDS (from 0 to 3600)"},
        {"wait -1\n", "script line 1: expected: wait SECONDS (from 0 to 3600)"},
        {"tap\n", "script line 1: expected: tap NAME"},
        {"key home\n", "script line 1: expected: key back|Escape|Tab|Shift+Tab|Enter|Space|Backspace|Left|Right|Up|Down"},
        {"type\n", "script line 1: expected: type TEXT"},
        {"expect focus\n", "script line 1: expected: expect focus NAME"},
        {"screenshot shot.jpg\n", "script line 1: expected: screenshot FILE.png"},
        {"expect text Play \"Play\n", "script line 1: a quoted text is not closed"},
        {"expect text Play\n", "script line 1: expected: expect text NAME \"TEXT\""},
        {"expect weather sunny\n", "script line 1: expected: expect screen|popup|no-popup|text|profile|focus|no-focus ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<PlayerScript::Line> lines;
        std::string error;
        EXPECT_FALSE(PlayerScript::Parse(c.script, lines, &error));
        EXPECT_EQ(error, c.error);
    }
    std::vector<PlayerScript::Line> lines;
    // Indentation and a trailing comment are dropped from the source text, but a # inside quotes
    // is kept and \" becomes a plain quote. The error pointer may be null.
    ASSERT_TRUE(PlayerScript::Parse("  tap Menu/Play   # go\nexpect text A \"say \\\"hi\\\" # not a comment\"\n", lines,
                                    nullptr));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].source, "tap Menu/Play");
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"expect", "text", "A", "say \"hi\" # not a comment"}));
}

class PlayerScriptTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        CloseStartPopups();
    }
    // Successive calls in one test act on the same scene, so a later script carries on from where
    // the earlier one left the game.
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }
};

// Every failure names its line and why, and stops the run there.
TEST_F(PlayerScriptTest, AFailingLineStopsTheRunAndSaysWhy) {
    struct Case {
        const char* script;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"wait 0.1\ntap Nowhere\nwait 1\n", "script line 2: no active, visible object is named 'Nowhere'\n"},
        {"tap Music\n", "script line 1: no active, visible object is named 'Music'\n"},  // in the closed drawer
        {"tap Letter\n", "script line 1: 7 visible objects match 'Letter' (Canvas/Menu/Title/TileV/Letter, "},
        {"tap Title\n", "script line 1: Canvas/Menu/Title is not interactable\n"},
        {"expect screen game\n", "script line 1: the screen is 'menu', not 'game'\n"},
        {"expect popup win\n", "script line 1: popup 'win' is not open (open: none)\n"},
        {"expect text Play/Level \"Level 2\"\n",
         "script line 1: Canvas/Menu/Play/Level says \"Level 1\", not \"Level 2\"\n"},
        {"expect profile gold 201\n", "script line 1: the saved gold is 200, not 201\n"},
        {"expect profile colour red\n", "script line 1: the saved profile has no member 'colour'\n"},
        {"spell COW\n", "script line 1: there is no board taking words now\n"},
        {"tap Play\nspell COW\n", "script line 2: the board is still moving; wait for it first\n"},
        {"tap Play\nwait 2.5\nspell ZEBRA\n", "script line 3: 'ZEBRA' cannot be traced on the current layer\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case needs a fresh game, since some leave the menu for the board. The store is
        // emptied before Boot so that the profile starts from its defaults, such as the 200 gold
        // and level 1 expected above.
        NewScene();
        store->DeleteAll();
        Boot();
        CloseStartPopups();
        const ScriptResult r = Run(c.script);
        EXPECT_EQ(r.status, 1);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It lets the 'Letter' case name the first match without listing all seven.
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
    }
}

TEST_F(PlayerScriptTest, TapsGoThroughTheEventSystemAndRespectWhatCoversThem) {
    // An open popup covers the menu below it.
    PopUpFrameWork::PopupManager::Instance()->Show("rate", PopUpFrameWork::Popup::Data{});
    // The half second lets the popup finish opening, so the tap meets a settled panel and the
    // error can name the exact object on top.
    ScriptResult r = Run("wait 0.5\ntap Play\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "script line 2: Canvas/Menu/Play is covered by Canvas/RatePopup/Panel/Later\n");
    HideAllPopups();
    // Time for the hide to play out before the same popup is shown again.
    Seconds(0.5f);

    // Pressed while the dialog still zooms in: the button is elsewhere by the release, nothing clicks.
    PopUpFrameWork::PopupManager::Instance()->Show("rate", PopUpFrameWork::Popup::Data{});
    r = Run("wait 0.016\ntap Later\n");
    EXPECT_EQ(r.err,
              "script line 2: Canvas/RatePopup/Panel/Later moved away from under the finger before the release\n");
    // Still open, which shows that Later did not receive the click.
    EXPECT_EQ(NewestPopup(), "rate");
    HideAllPopups();

    // The leading wait gives the popup just hidden time to go. Menu/Play also shows that a name
    // may be the tail of a path, enough to pick out one object.
    r = Run("wait 0.5\nexpect no-popup\ntap Menu/Play\nwait 0.5\nexpect screen game\n"
            "expect text TextInfor0 \"Level 1\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "line 1: wait 0.5 ok\nline 2: expect no-popup ok\nline 3: tap Menu/Play ok\nline 4: wait 0.5 ok\n"
              "line 5: expect screen game ok\nline 6: expect text TextInfor0 \"Level 1\" ok\n");
}

TEST_F(PlayerScriptTest, TheBackKeyOnTheMenuEndsTheScript) {
    ScriptResult r = Run("key back\n");
    // Quitting on the last line counts as success; only a line still to be run makes it an error,
    // as in the second script.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The quit request outlives the run, so it must be cleared or the next script would begin with
    // the game already quit.
    engine::Application::ResetQuit();
    r = Run("key back\nwait 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "script line 2: the game has quit before this line\n");
}

TEST_F(PlayerScriptTest, DumpListsTheVisibleInterfaceAsJsonLines) {
    const ScriptResult r = Run("dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    bool play = false, music = false;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        // The echo of the dump command itself shares the output with the JSON and would not parse.
        if (line.rfind("line ", 0) == 0) continue;
        const auto j = engine::OrderedJson::parse(line);
        if (j.contains("adRequest")) continue;  // the ad requests follow the interface
        if (j["path"] == "Canvas/Menu/Play") {
            play = true;
            EXPECT_TRUE(j["interactable"].get<bool>());
            // Compared as parsed values, so spacing in the dump does not matter.
            EXPECT_EQ(j["rect"], engine::OrderedJson::parse("[160,1120,760,220]"));
        }
        // Once set it stays set, so a single match in any path fails the check at the end.
        music = music || j["path"].get<std::string>().find("Music") != std::string::npos;
    }
    EXPECT_TRUE(play);
    EXPECT_FALSE(music);  // clipped away in the closed drawer
}

}  // namespace
