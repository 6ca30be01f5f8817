/*
 * Checks when coroutine routines started on a component resume and what ends them early. The tests
 * start a routine on a Host, advance time with Frames, Seconds or scene->Frame, then read what the
 * coroutine wrote through pointers it was given. Those pointers refer to test locals, which must
 * outlive the routine's last resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Host : Component {};

class RoutineTest : public EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = scene->CreateObject("host")->AddComponent<Host>();
    }
};

Routine WaitThenMark(double seconds, int* mark) {
    co_await Wait(seconds);
    *mark = 1;
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await NextFrame();
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent end");
}
}  // namespace

TEST_F(RoutineTest, WaitUsesScaledTime) {
    int mark = 0;
    host->StartRoutine(WaitThenMark(0.5, &mark));
    // 0.45 s is short of the 0.5 s wait; the next 0.1 s brings the sum to 0.55 s.
    Seconds(0.45f);
    EXPECT_EQ(mark, 0);
    Seconds(0.1f);
    EXPECT_EQ(mark, 1);

    mark = 0;
    Time::SetTimeScale(0.5f);
    host->StartRoutine(WaitThenMark(0.5, &mark));
    // At half scale 0.9 s counts as 0.45 s, still short; 1.1 s in all counts as 0.55 s.
    Seconds(0.9f);
    EXPECT_EQ(mark, 0);
    Seconds(0.2f);
    EXPECT_EQ(mark, 1);
}

TEST_F(RoutineTest, RunsToFirstWaitAtStartAndNestsChildren) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    // StartRoutine has already run the parent and, through co_await, the child as far as
    // NextFrame. One frame then finishes both, as the child's end resumes the parent without a
    // further wait.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, EndOfFrameAndUntil) {
    struct Late : Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    std::vector<std::string> log;
    host->gameObject().AddComponent<Late>()->log = &log;
    bool flag = false;
    // Pointers are passed as parameters because those are copied into the coroutine frame.
    // Captures would live in the temporary closure, which is gone after this statement.
    host->StartRoutine([](std::vector<std::string>* l) -> Routine {
        co_await EndOfFrame();
        l->push_back("eof");
    }(&log));
    host->StartRoutine([](std::vector<std::string>* l, bool* f) -> Routine {
        co_await Until([f] { return *f; });
        l->push_back("until");
    }(&log, &flag));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof"}));
    flag = true;
    Frames(1);
    // The predicate is tested before LateUpdate, so "until" precedes the second "late". That "eof"
    // routine has already run to its end.
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof", "until", "late"}));
}

TEST_F(RoutineTest, StoppedByDeactivationDestructionAndStopAll) {
    int a = 0, b = 0, c = 0;
    host->StartRoutine(WaitThenMark(0.1, &a));
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    Seconds(0.2f);
    EXPECT_EQ(a, 0);

    host->StartRoutine(WaitThenMark(0.1, &b));
    host->StopAllRoutines();
    Seconds(0.2f);
    EXPECT_EQ(b, 0);

    host->StartRoutine(WaitThenMark(0.1, &c));
    Destroy(&host->gameObject());
    Seconds(0.2f);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, NeverStartsOnInactiveHost) {
    AllowLog("[Routine] Routine could not be started");
    int mark = 0;
    host->gameObject().SetActive(false);
    // The refused start gives a false id and is not queued, so reactivating the host runs nothing.
    EXPECT_FALSE(host->StartRoutine(WaitThenMark(0, &mark)));
    host->gameObject().SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(mark, 0);
    EXPECT_TRUE(Log::Contains("inactive", LogLevel::Warning));
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnHost) {
    int after = 0;
    host->StartRoutine([](Host* h, int* after) -> Routine {
        co_await NextFrame();
        h->gameObject().SetActive(false);  // stops this very routine at its next wait
        // A coroutine may be destroyed only while suspended, so the stop requested above cannot
        // free this frame before this wait.
        co_await NextFrame();
        *after = 1;
    }(host, &after));
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

namespace {
// Counts its own destruction, to see that a stopped routine's frames (and a nested child's) are freed.
struct FrameGuard {
    int* freed;
    ~FrameGuard() { ++*freed; }
};

Routine GuardedChild(int* freed, int* reached) {
    // Lives in the coroutine frame, so it counts when that frame is destroyed, even if the body is
    // still suspended.
    FrameGuard g{freed};
    co_await Wait(10);
    ++*reached;
}

Routine GuardedParent(int* freed, int* reached) {
    FrameGuard g{freed};
    co_await GuardedChild(freed, reached);
    ++*reached;
}

Routine CountFrames(double seconds, long* resumedAt) {
    co_await Wait(seconds);
    *resumedAt = Time::frameCount();
}
}  // namespace

// Waits resume on the frame where the summed frame times reach the delay, even though float frame
// times add up a hair short of round numbers.
TEST_F(RoutineTest, WaitResumesOnTheFrameThatReachesTheDelay) {
    struct Case {
        double seconds;
        float frame;
        long frames;
    };
    // The frame count is delay over frame time: 2.5 s at 1/30 s gives 75. A zero delay still takes
    // one frame instead of finishing inside StartRoutine.
    const Case cases[] = {{1.0, 1.0f / 60, 60}, {0.3, 0.1f, 3}, {1.0, 0.02f, 50}, {2.5, 1.0f / 30, 75}, {0, 1.0f / 60, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        long resumedAt = -1;
        const long start = Time::frameCount();
        host->StartRoutine(CountFrames(c.seconds, &resumedAt));
        // Two spare frames let a late resume be measured; a routine that does not resume leaves -1
        // and fails the check.
        for (long i = 0; i < c.frames + 2 && resumedAt < 0; ++i) scene->Frame(c.frame);
        EXPECT_EQ(resumedAt - start, c.frames);
    }
}

// However a routine is stopped, its frame and the frame of the child it waits on are destroyed at once,
// and neither resumes.
TEST_F(RoutineTest, StoppedRoutinesFreeTheirFramesAndNeverResume) {
    int freed = 0, reached = 0;
    auto* parent = scene->CreateObject("parent");
    auto* inner = parent->CreateChild("inner")->AddComponent<Host>();
    inner->StartRoutine(GuardedParent(&freed, &reached));
    parent->SetActive(false);  // the host's parent, not the host, goes inactive
    EXPECT_EQ(freed, 2);

    freed = 0;
    auto* lone = host->gameObject().AddComponent<Host>();
    lone->StartRoutine(GuardedParent(&freed, &reached));
    Destroy(lone);  // the component alone; its object lives on
    Frames(1);
    EXPECT_EQ(freed, 2);
    EXPECT_TRUE(host->isActiveAndEnabled());

    freed = 0;
    const RoutineId id = host->StartRoutine(GuardedParent(&freed, &reached));
    host->StopRoutine(id);
    EXPECT_EQ(freed, 2);

    // Outlasts the 10 s wait, so a routine that survived any of the three stops above would raise
    // reached, which is not reset between them.
    Seconds(11);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}
