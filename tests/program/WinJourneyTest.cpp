#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// A won level counts when it is won: the back key pressed before the win popup comes leaves the
// progress saved for the next start.
TEST(WinJourneyTest, ABackKeyRightAfterTheWinKeepsTheProgress) {
    TempDir temp;
    const std::string data = (temp.path() / "data").string();
    const ProgramResult r = RunVelmoraScript(R"(wait 0.4
tap Gift
wait 0.7
tap Claim
wait 1
tap Play
wait 2.5
expect profile lastLevel 1
spell COW
wait 2.5
spell PIG
wait 2.5
spell HEN
wait 2.5
spell DUCK
wait 0.3
key back
wait 0.2
expect profile lastLevel 2
expect profile ProgressEarnReward 1
)",
                                             "--headless --seed 5 --now 2026-03-01T10:00 --data-dir " + data,
                                             temp.path());
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    const ProgramResult exported = RunVelmora("--export-save --data-dir " + data, temp.path());
    ASSERT_EQ(exported.status, 0) << exported.err;
    const auto store = engine::OrderedJson::parse(exported.out, nullptr, false);
    ASSERT_TRUE(store.is_object() && store.contains("Data"));
    EXPECT_EQ(engine::OrderedJson::parse(store["Data"].get<std::string>())["lastLevel"], 2);
    EXPECT_EQ(store["LevelCompleted_1"], 1);
}

}  // namespace
