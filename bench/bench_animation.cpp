/*
 * Measures what one Scene::Frame costs with 1000 objects that hold running animations, unplayed
 * animations, waiting routines or just a bare component. Every benchmark resets the engine time,
 * fills a new scene and runs one untimed frame, so start-up work stays out of the figures. After
 * that, one iteration is one frame of fixed length. The running and routine cases check after the
 * loop that the work really took place and turn the result into an error if it did not.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "ui/UIAnimation.h"

namespace {
constexpr int kCount = 1000;
constexpr float kFrame = 1.0f / 60.0f;

struct Host : engine::Component {};

// One frame of 1000 objects, each with a playing animation. The runs are long and loop, so every
// measured frame does the full per-animation work.
void BM_FrameOf1000RunningAnimations(benchmark::State& state) {
    engine::Time::Reset();
    engine::Log::SetConsoleEnabled(false);
    auto scene = std::make_unique<engine::Scene>();
    std::vector<UIAnimation*> anims;
    for (int i = 0; i < kCount; ++i) {
        engine::GameObject* g = scene->CreateObject("tile" + std::to_string(i));
        UIAnimation* a = nullptr;
        // Spreads the four kinds evenly, 250 of each; tile 5, for example, gets ScaleX because 5 %
        // 4 is 1.
        switch (i % 4) {
            case 0: a = UIAnimation::PositionY(&g->rect(), 0, 500, 3600); break;
            case 1: a = UIAnimation::ScaleX(&g->rect(), 0.5f, 1.5f, 3600); break;
            case 2: a = UIAnimation::RotationZ(&g->rect(), 0, 360, 3600); break;
            default: a = UIAnimation::Alpha(g, 1, 0, 3600); break;
        }
        a->style = UIAnimation::Style::EaseOut;
        a->loopType = UIAnimation::LoopType::Reverse;
        a->Play();
        anims.push_back(a);
    }
    scene->Frame(kFrame);  // Start() for everything
    for (auto _ : state) scene->Frame(kFrame);
    int playing = 0;
    // An animation that stopped early would make the later frames cheaper and the figure too low,
    // so a single stopped one fails the run.
    for (auto* a : anims) playing += a->IsPlaying() ? 1 : 0;
    if (playing != kCount) state.SkipWithError("animations stopped during the run");
    state.SetItemsProcessed(state.iterations() * kCount);
    // The scene goes while the console is still off, so nothing its teardown logs lands among the
    // benchmark output.
    scene.reset();
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameOf1000RunningAnimations)->Name("one frame of 1000 running UIAnimations")->Unit(benchmark::kMicrosecond);

// The same scene with every animation idle: what finished or authored-but-unplayed animations cost.
void BM_FrameOf1000IdleAnimations(benchmark::State& state) {
    engine::Time::Reset();
    auto scene = std::make_unique<engine::Scene>();
    for (int i = 0; i < kCount; ++i) {
        engine::GameObject* g = scene->CreateObject("tile" + std::to_string(i));
        auto* a = g->AddComponent<UIAnimation>();
        a->type = UIAnimation::Type::PositionY;
    }
    scene->Frame(kFrame);
    for (auto _ : state) scene->Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameOf1000IdleAnimations)->Name("one frame of 1000 idle UIAnimations")->Unit(benchmark::kMicrosecond);

// Taken by value: the routine outlives the loop that starts it.
engine::Routine EveryFrame(long* counter) {
    // The loop has no exit: each pass suspends once and adds one after the resume. The counter
    // must stay alive for as long as frames are run.
    for (;;) {
        co_await engine::NextFrame();
        ++*counter;
    }
}

void BM_Resume1000WaitingRoutines(benchmark::State& state) {
    engine::Time::Reset();
    auto scene = std::make_unique<engine::Scene>();
    long resumed = 0;
    for (int i = 0; i < kCount; ++i) {
        auto* host = scene->CreateObject("host" + std::to_string(i))->AddComponent<Host>();
        host->StartRoutine(EveryFrame(&resumed));
    }
    scene->Frame(kFrame);
    // Drops whatever the warm-up frame counted, so the total must equal iterations times 1000: 500
    // iterations give exactly 500000.
    resumed = 0;
    for (auto _ : state) scene->Frame(kFrame);
    if (resumed != state.iterations() * kCount) state.SkipWithError("not every routine resumed each frame");
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Resume1000WaitingRoutines)->Name("resuming 1000 waiting routines")->Unit(benchmark::kMicrosecond);

// Baseline for the above: the frame loop over the same 1000 objects with nothing waiting.
void BM_FrameOf1000BareObjects(benchmark::State& state) {
    engine::Time::Reset();
    auto scene = std::make_unique<engine::Scene>();
    // Same object names and the same Host component as in the routine benchmark, so the difference
    // between the two figures is the cost of the routines.
    for (int i = 0; i < kCount; ++i) scene->CreateObject("host" + std::to_string(i))->AddComponent<Host>();
    scene->Frame(kFrame);
    for (auto _ : state) scene->Frame(kFrame);
}
BENCHMARK(BM_FrameOf1000BareObjects)->Name("one frame of 1000 objects, no routines")->Unit(benchmark::kMicrosecond);
}  // namespace
