/*
 * Runs the program under different locales and --lang values and reads two labels from its first
 * screen to see which text table was chosen. Each row pairs an environment and extra arguments
 * with the labels expected. Two later checks cover the notice for a language without a table and
 * the refusal of a malformed code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The texts' language through the program: the system's locale, --lang over it, English for a
// language with no table, and a code that is not one refused.
TEST(LanguageProgramTest, TheLocaleAndLangChooseTheTable) {
    struct Case {
        const char* what;
        std::string environment, args, play, gift;
    };
    const std::vector<Case> cases = {
        {"no locale", "", "", "Play", "Daily Gift"},
        {"a Turkish locale", "LANG=tr_TR.UTF-8", "", "Oyna", "Günlük Hediye"},
        {"LC_ALL over LANG", "LANG=tr_TR.UTF-8 LC_ALL=C", "", "Play", "Daily Gift"},
        {"--lang over the locale", "LANG=tr_TR.UTF-8", " --lang en", "Play", "Daily Gift"},
        {"--lang tr", "", " --lang tr", "Oyna", "Günlük Hediye"},
        {"a language with no table", "LANG=de_DE.UTF-8", "", "Play", "Daily Gift"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row makes it a first start, so the gift popup opens and its title
        // can be read.
        TempDir dir;
        const std::string script = "wait 0.4\nexpect text GiftPopup/Panel/Title \"" + c.gift +
                                   "\"\nexpect text Menu/Play/Label \"" + c.play + "\"\n";
        const ProgramResult r = RunVelmoraScript(script, "--headless --data-dir " + (dir.path() / "data").string() + c.args,
                                                 dir.path(), c.environment);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        // A locale without a table falls back silently, while the same language asked for with
        // --lang is reported on stderr below.
        EXPECT_EQ(r.err.find("[Texts]"), std::string::npos) << r.err;  // said at info level only
    }

    TempDir dir;
    const ProgramResult asked = RunVelmora("--headless --frames 2 --lang de --data-dir " + dir.path().string(), dir.path());
    EXPECT_EQ(asked.status, 0);
    EXPECT_NE(asked.err.find("No text table for the language de; the texts are in English."), std::string::npos)
        << asked.err;
    for (const char* bad : {"x1", "../en", "tr_TR.UTF-8"}) {
        // The form tr_TR.UTF-8 is accepted from LANG above but refused as a --lang value.
        const ProgramResult refused = RunVelmora(std::string("--headless --frames 2 --lang ") + bad, dir.path());
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find("is not a language code"), std::string::npos) << refused.err;
    }
}

}  // namespace
