/*
 * Checks when a coroutine started on a component runs, waits and ends, by advancing the scene in
 * frames or seconds and reading what the body left behind. The fixture gives each test a fresh
 * host object; starting a routine on it runs the body up to its first wait, and the scene's later
 * frames resume it. The bodies report through raw pointers to the test's locals, so those locals
 * have to outlive every resume.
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
    Seconds(0.45f);
    EXPECT_EQ(mark, 0);
    // This brings the total to 0.55 s. Checking 0.05 s either side of the 0.5 s wait keeps the
    // test from depending on which frame lands exactly on it.
    Seconds(0.1f);
    EXPECT_EQ(mark, 1);

    mark = 0;
    Time::SetTimeScale(0.5f);
    host->StartRoutine(WaitThenMark(0.5, &mark));
    // At half scale 0.9 s of running counts as 0.45 s of waiting, and the next 0.2 s brings it to
    // 0.55 s.
    Seconds(0.9f);
    EXPECT_EQ(mark, 0);
    Seconds(0.2f);
    EXPECT_EQ(mark, 1);
}

TEST_F(RoutineTest, RunsToFirstWaitAtStartAndNestsChildren) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    // A single frame is enough for both ends: when the child finishes, its parent goes on in that
    // same frame.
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
    // The lambda object is a temporary that dies once the routine is started, so captures would
    // dangle after the first wait. Parameters are copied into the coroutine's own frame.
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
    // In the second frame the condition is polled before LateUpdate, hence "until" ahead of
    // "late".
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof", "until", "late"}));
}

TEST_F(RoutineTest, StoppedByDeactivationDestructionAndStopAll) {
    int a = 0, b = 0, c = 0;
    host->StartRoutine(WaitThenMark(0.1, &a));
    host->gameObject().SetActive(false);
    // No frame passes between off and on, so a routine that was merely paused would still set the
    // mark.
    host->gameObject().SetActive(true);
    Seconds(0.2f);
    EXPECT_EQ(a, 0);

    host->StartRoutine(WaitThenMark(0.1, &b));
    host->StopAllRoutines();
    Seconds(0.2f);
    EXPECT_EQ(b, 0);

    host->StartRoutine(WaitThenMark(0.1, &c));
    // From here on host may dangle, so the last check asks the scene instead.
    Destroy(&host->gameObject());
    Seconds(0.2f);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, NeverStartsOnInactiveHost) {
    int mark = 0;
    host->gameObject().SetActive(false);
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
        co_await NextFrame();
        *after = 1;
    }(host, &after));
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}
