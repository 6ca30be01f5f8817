#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/backend/FramePacer.h"

using engine::FramePacer;

namespace {

// A window loop on a simulated clock: each frame works 2 ms, then presents (waiting for the next
// display refresh when `vsyncWaits`) unless `presentEvery` skips it, then sleeps as the pacer says.
struct Loop {
    double hz = 60;
    bool vsyncRequested = true;
    bool vsyncWaits = true;
    int presentEvery = 1;  // 0: nothing is ever new

    // Seconds between frame starts over frames 60..179 (after the probe).
    std::vector<double> Run(FramePacer& pacer) const {
        const double period = 1.0 / hz;
        double now = 0.0013;  // not on a refresh boundary
        std::vector<double> starts;
        for (int i = 0; i < 180; ++i) {
            starts.push_back(now);
            now += 0.002;
            const bool present = presentEvery > 0 && i % presentEvery == 0;
            if (present && vsyncWaits) now = (static_cast<long>(now / period) + 1) * period;
            now += pacer.FrameEnd(now, present);
        }
        std::vector<double> gaps;
        for (std::size_t i = 61; i < starts.size(); ++i) gaps.push_back(starts[i] - starts[i - 1]);
        return gaps;
    }
};

struct Case {
    const char* name;
    Loop loop;
    bool judgedWaiting;
};

class FramePacerTest : public ::testing::TestWithParam<Case> {};

// Whatever presents do, the loop neither spins faster than the display nor falls below it.
TEST_P(FramePacerTest, FramesStartOnePeriodApart) {
    const Case& c = GetParam();
    FramePacer pacer(c.loop.hz, c.loop.vsyncRequested);
    const std::vector<double> gaps = c.loop.Run(pacer);
    EXPECT_EQ(pacer.vsyncWaits(), c.judgedWaiting);
    double total = 0;
    for (double g : gaps) total += g;
    EXPECT_NEAR(total / static_cast<double>(gaps.size()), pacer.period(), pacer.period() * 0.02);
    EXPECT_GT(*std::min_element(gaps.begin(), gaps.end()), pacer.period() * 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTest,
    ::testing::Values(Case{"VsyncThatWaits", {60, true, true, 1}, true},
                      Case{"VsyncTakenButNotWaiting", {60, true, false, 1}, false},
                      Case{"NoVsync", {144, false, false, 1}, false},
                      Case{"VsyncWithMostFramesUnchanged", {60, true, true, 4}, true},
                      Case{"IdleWindow", {60, true, true, 0}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(FramePacerRate, AnUnknownDisplayRateCountsAsSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePacer(0, false).period(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer(75, false).period(), 1.0 / 75);
}

}  // namespace
