/*
 * Checks the two ways to use Timer: Schedule runs a task as a routine of an owner component, while
 * Tick counts time on a plain object that the caller drives. Scheduled tasks depend on the owner's
 * routines, so they are lost when it is switched off. Schedule and StopSchedule also note the
 * owner in the static behaviour, even if it is inactive.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/MonoHandler.h"
#include "ui/Timer.h"

namespace {
class TimerTest : public EngineFixture {
protected:
    MonoHandler* owner = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        owner = scene->CreateObject("owner")->AddComponent<MonoHandler>();
    }
};

// Runs until it is stopped from outside and counts one per frame, so a counter that stands still
// proves the stop. The int must outlive the routine.
engine::Routine Forever(int* ticks) {
    for (;;) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}
}  // namespace

TEST_F(TimerTest, RunsOnceAfterScaledDelay) {
    int runs = 0;
    // At half speed the 0.5 s delay takes 1 s: the task has not run after 0.9 s, but has after 1.1
    // s.
    engine::Time::SetTimeScale(0.5f);
    Timer::Schedule(owner, 0.5f, [&] { ++runs; });
    EXPECT_EQ(Timer::behaviour.get(), owner);
    Seconds(0.9f);
    EXPECT_EQ(runs, 0);
    Seconds(0.2f);
    EXPECT_EQ(runs, 1);
    Seconds(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scene->RunningRoutineCount(owner), 0u);
}

TEST_F(TimerTest, InactiveOwnerDropsTheTaskSilently) {
    int runs = 0;
    owner->gameObject().SetActive(false);
    engine::Log::Clear();
    EXPECT_FALSE(Timer::Schedule(owner, 0.1f, [&] { ++runs; }));
    EXPECT_EQ(Timer::behaviour.get(), owner);
    EXPECT_TRUE(engine::Log::Entries().empty());
    // A refused task is not kept for later, so switching the owner on again does not bring it
    // back.
    owner->gameObject().SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(runs, 0);

    // Switched off while waiting: the task dies with the owner's routines.
    Timer::Schedule(owner, 0.2f, [&] { ++runs; });
    Seconds(0.1f);
    owner->gameObject().SetActive(false);
    owner->gameObject().SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, StopScheduleStopsEveryRoutineOfTheOwnerOnly) {
    auto* other = scene->CreateObject("other")->AddComponent<MonoHandler>();
    int mine = 0, theirs = 0, ticks = 0;
    Timer::Schedule(owner, 0.2f, [&] { ++mine; });
    owner->StartRoutine(Forever(&ticks));
    Timer::Schedule(other, 0.2f, [&] { ++theirs; });
    Frames(2);
    // This also ends Forever, which was started on the owner directly and not through Timer. A
    // component with other routines of its own loses them too.
    Timer::StopSchedule(owner);
    EXPECT_EQ(Timer::behaviour.get(), owner);
    const int ticksAtStop = ticks;
    Seconds(0.5f);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(ticks, ticksAtStop);
    EXPECT_EQ(theirs, 1);

    // On an inactive owner it only remembers the owner.
    other->gameObject().SetActive(false);
    Timer::StopSchedule(other);
    EXPECT_EQ(Timer::behaviour.get(), other);
}

TEST_F(TimerTest, BehaviourIsAWeakLink) {
    Timer::Schedule(owner, 1, [] {});
    engine::Destroy(&owner->gameObject());
    Frames(1);
    EXPECT_FALSE(Timer::behaviour);
}

TEST(TimerPolling, TickFiresOncePastTheAlarm) {
    Timer t;
    t.alarmTime = 1;
    EXPECT_FALSE(t.Tick(0.5f));
    // 0.5 + 0.5 reaches the alarm of 1 without passing it; the next 0.1 makes 1.1 and fires. The
    // count then restarts at 0 and the extra 0.1 is not carried over.
    EXPECT_FALSE(t.Tick(0.5f));  // equal is not past
    EXPECT_TRUE(t.Tick(0.1f));
    EXPECT_EQ(t.currentTime, 0.0f);
    EXPECT_FALSE(t.Tick(0.9f));
    // Drops the 0.9 counted so far. Otherwise the next 0.9 would make 1.8 and fire at once.
    t.Clear();
    EXPECT_EQ(t.currentTime, 0.0f);
    EXPECT_FALSE(t.Tick(0.9f));
    EXPECT_TRUE(t.Tick(0.2f));
}
