#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/DestroyByTime.h"

namespace {
class DestroyByTimeTest : public EngineFixture {};
}  // namespace

TEST_F(DestroyByTimeTest, DestroysItsObjectAfterTheTime) {
    auto* g = scene->CreateObject("burst");
    auto* d = g->AddComponent<DestroyByTime>();
    d->SetTime(0.5f);
    engine::Ref<engine::GameObject> ref(g);
    Seconds(0.45f);
    EXPECT_TRUE(ref);
    Seconds(0.1f);
    EXPECT_FALSE(ref);
}

// Margins of a whole fixed step (0.02 s) either way, whatever the frame/step phase.
TEST_F(DestroyByTimeTest, HideModeSwitchesOffAndTimesAgainWhenReused) {
    auto* g = scene->CreateObject("spark");
    auto* d = g->AddComponent<DestroyByTime>();
    d->hideObject = true;
    d->SetTime(0.2f);
    engine::Ref<engine::GameObject> ref(g);
    Seconds(0.15f);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_GT(d->elapsedTime, 0.1f);
    Seconds(0.1f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(d->elapsedTime, 0.0f);

    // Reused: the count starts afresh whenever it is switched on.
    g->SetActive(true);
    Seconds(0.15f);
    EXPECT_TRUE(g->activeSelf());
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(d->elapsedTime, 0.0f);
    Seconds(0.15f);
    EXPECT_TRUE(g->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(g->activeSelf());
    Seconds(1);
    EXPECT_TRUE(ref);
}

// Switched off on the very fixed step that reaches the time: 150 steps for 3 s, not one more.
TEST_F(DestroyByTimeTest, HideModeCountsWholeStepsWithoutDrift) {
    struct StepCounter : engine::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* counter = scene->CreateObject("clock")->AddComponent<StepCounter>();
    auto* g = scene->CreateObject("spark");
    auto* d = g->AddComponent<DestroyByTime>();
    d->hideObject = true;
    d->SetTime(3.0f);
    int offAt = -1;
    for (int frame = 0; frame < 400 && offAt < 0; ++frame) {
        Frames(1);
        if (!g->activeSelf()) offAt = counter->steps;
    }
    EXPECT_EQ(offAt, 150);
}

// Switched off before its time, the object is still destroyed when the time comes.
TEST_F(DestroyByTimeTest, DestroysAtItsTimeEvenWhenSwitchedOffMeanwhile) {
    auto* g = scene->CreateObject("burst");
    g->AddComponent<DestroyByTime>()->SetTime(0.5f);
    engine::Ref<engine::GameObject> ref(g);
    Seconds(0.2f);
    g->SetActive(false);
    Seconds(0.25f);
    EXPECT_TRUE(ref);
    Seconds(0.1f);
    EXPECT_FALSE(ref);
}
