/*
 * Evaluates small hand-built curves and compares the results with values worked out by hand. Keys
 * are written as time, value, in tangent, out tangent, and the tests go from empty and single-key
 * curves through the helper shapes to free tangents, key editing and stepped segments. Exact
 * comparison is used where a key's value must come back untouched, and a tolerance where the cubic
 * is really computed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EmptyIsZeroAndSingleKeyIsFlat) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    // The tangents of 5 must have no effect: with no second key there is no segment to shape, so
    // the value 7 holds on both sides.
    AnimationCurve one{{0.3f, 7.0f, 5.0f, 5.0f}};
    EXPECT_EQ(one.Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(0.3f), 7.0f);
    EXPECT_EQ(one.Evaluate(9.0f), 7.0f);
}

TEST(AnimationCurve, HelpersMatchTheirShapes) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    };
    // At s = 0.25 the ease gives 3/16 - 2/64 = 0.15625. The scaled case reaches the same s as 1/4
    // and maps it onto 2..6. In the degenerate case both keys share time 1, so the later value 9
    // is the one left, even before that time.
    const Case cases[] = {
        {"linear mid", AnimationCurve::Linear(0, 0, 2, 10), 1.0f, 5.0f},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear before", AnimationCurve::Linear(0, 0, 2, 10), -3.0f, 0.0f},
        {"linear after", AnimationCurve::Linear(0, 0, 2, 10), 5.0f, 10.0f},
        {"linear descending", AnimationCurve::Linear(1, 4, 3, 0), 2.5f, 1.0f},
        // smoothstep: 3s² − 2s³
        {"ease mid", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease scaled", AnimationCurve::EaseInOut(0, 2, 4, 6), 1.0f, 2.0f + 4.0f * 0.15625f},
        {"constant", AnimationCurve::Constant(0, 1, 3.5f), 0.7f, 3.5f},
        {"degenerate linear", AnimationCurve::Linear(1, 0, 1, 9), 0.0f, 9.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, HermiteHonoursTangentsAndCanOvershoot) {
    // Steep start, flat end: the segment rises above the end value before settling.
    AnimationCurve c{{0, 0, 0, 4}, {1, 1, 0, 0}};
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f + 0.125f * 4, 1e-5f);  // h10(0.5)·dt·m0 = 0.125·4
    // This curve reduces to 2t³ - 5t² + 4t, which peaks at t = 2/3 with about 1.037, so a hundred
    // steps are fine enough to catch the overshoot.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, c.Evaluate(i / 100.0f));
    EXPECT_GT(peak, 1.0f);
    EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-6f);
    // Slope near the start follows the out tangent.
    EXPECT_NEAR((c.Evaluate(1e-3f) - c.Evaluate(0)) / 1e-3f, 4.0f, 0.02f);
}

TEST(AnimationCurve, KeysStaySortedAndSameTimeReplaces) {
    AnimationCurve c;
    // AddKey returns the index where the key landed after sorting: 0 goes in front of 2, then 1
    // lands between them. Adding time 1 again returns the same index and leaves the length at 3.
    EXPECT_EQ(c.AddKey(2, 20), 0u);
    EXPECT_EQ(c.AddKey(0, 0), 0u);
    EXPECT_EQ(c.AddKey(1, 10), 1u);
    EXPECT_EQ(c.AddKey(1, 15), 1u);
    ASSERT_EQ(c.length(), 3u);
    EXPECT_EQ(c.keys()[1].value, 15.0f);
    EXPECT_NEAR(c.Evaluate(1.0f), 15.0f, 1e-6f);
    c.RemoveKey(1);
    c.RemoveKey(7);  // out of range: ignored
    EXPECT_EQ(c.length(), 2u);
    // Three keys, flat tangents: each segment eases on its own.
    AnimationCurve three{{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}};
    // The constructor got its keys out of order, so this also needs them sorted: 1.5 is midway
    // between 10 and 20.
    EXPECT_NEAR(three.Evaluate(1.5f), 15.0f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsAsStep) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve c{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
    // NaN compares false with every key time, so it needs a defined result: the first key's value.
    EXPECT_EQ(c.Evaluate(std::nanf("")), 1.0f);
}
