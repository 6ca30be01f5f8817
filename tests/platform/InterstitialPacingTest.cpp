#include <gtest/gtest.h>

#include <vector>

#include "platform/InterstitialPacing.h"

namespace {

// One win after another, `secondsApart` of play between them, on a save `saveAge0` seconds old at the
// first: the levels after whose win an interstitial would show.
std::vector<int> ShownAfter(const InterstitialPacing::Rules& rules, int firstLevel, int wins, double secondsApart,
                            double saveAge0, double videoAt = -1) {
    InterstitialPacing pacing;
    pacing.rules = rules;
    std::vector<int> shown;
    for (int i = 0; i < wins; ++i) {
        const double now = 1000 + i * secondsApart;
        if (videoAt >= 0 && videoAt < now && videoAt >= now - secondsApart) pacing.FullScreenAdSeen(videoAt);
        pacing.CountWin();
        if (pacing.Due(firstLevel + i, saveAge0 + i * secondsApart, now)) {
            pacing.InterstitialShown(now);
            shown.push_back(firstLevel + i);
        }
    }
    return shown;
}

struct PacingCase {
    const char* name;
    InterstitialPacing::Rules rules;
    int firstLevel, wins;
    double secondsApart, saveAge0, videoAt;
    std::vector<int> shown;
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, ShowsOnlyWhenItsTurnHasCome) {
    const PacingCase& c = GetParam();
    EXPECT_EQ(ShownAfter(c.rules, c.firstLevel, c.wins, c.secondsApart, c.saveAge0, c.videoAt), c.shown);
}

constexpr InterstitialPacing::Rules kDefaults{};
constexpr InterstitialPacing::Rules kNoWaits{5, 0, 3, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, Pacing,
    ::testing::Values(
        // A new player: nothing before level 5, then one every third win.
        PacingCase{"FromLevelFiveEveryThirdWin", kNoWaits, 1, 12, 60, 0, -1, {5, 8, 11}},
        // Quick wins inside a new save's first five minutes: none at all; then the usual turns.
        PacingCase{"NoneInTheFirstMinutes", kDefaults, 1, 10, 20, 0, -1, {}},
        PacingCase{"AfterTheFirstMinutes", kDefaults, 1, 20, 40, 0, -1, {9, 12, 15, 18}},
        // Fast wins: the 90 seconds count, not only the three wins.
        PacingCase{"TheGapHoldsFastWins", kDefaults, 20, 12, 31, 3600, -1, {22, 25, 28, 31}},
        PacingCase{"TheGapHoldsVeryFastWins", kDefaults, 20, 12, 10, 3600, -1, {22, 31}},
        // An old save, met again: three wins first, counted from this run's start.
        PacingCase{"AnOldSaveWaitsThreeWins", kDefaults, 40, 6, 100, 3600, -1, {42, 45}},
        // A rewarded video just watched: the next interstitial waits its gap from it.
        PacingCase{"NoneRightAfterARewardedVideo", kDefaults, 20, 6, 100, 3600, 1195, {23}},
        // The settings' values are what counts.
        PacingCase{"EveryWinFromLevelOne", {1, 0, 1, 0}, 1, 4, 5, 0, -1, {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

}  // namespace
