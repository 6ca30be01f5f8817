// A player script's `type` line of N letters on the menu: the time the script's own steps take per
// letter (the frames between them not counted), which stays flat as N grows when typing is linear.
// Each size runs once; the figures are counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/UiDemoScene.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/backend/FrontEnd.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "model/GameSession.h"
#include "scene/GameScene.h"
#include "tools/PlayerScript.h"

namespace {

using Clock = std::chrono::steady_clock;

// The argument is the number of letters. All of the setup is done inside the loop but outside the
// measured steps, so the benchmark's own time column includes boot and frames; the counters are
// what to read.
void BM_TypeLetters(benchmark::State& state) {
    const auto letters = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        engine::Log::SetConsoleEnabled(false);
        engine::Application::ResetQuit();
        engine::Time::Reset();
        engine::Random::Seed(1);
        engine::Clock::StartAt(*engine::DateTime::Parse("2026-01-01T10:00"));
        engine::Resources::SetRoot(uidemo::FindBuiltAssets(VELMORA_SOURCE_ASSETS));
        engine::UseFontMetrics();
        // Kept in memory so that no disk work mixes with the run, and declared outside the block
        // below so that it outlives the scene that saves through it.
        engine::KeyValueStore store(":memory:");
        engine::Prefs::Bind(&store);
        {
            GameSession session;
            engine::Scene scene;
            BuildGameScene(scene, session);
            std::vector<PlayerScript::Line> lines;
            std::string error;
            // The script is a single line, "type" followed by the letter q repeated, so almost all
            // of its steps are typing.
            if (!PlayerScript::Parse("type " + std::string(letters, 'q') + "\n", lines, &error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            std::ostringstream out, err;
            PlayerScript script(scene, std::move(lines), out, err);
            engine::HeadlessRunner runner(scene);
            double stepSeconds = 0;
            long frames = 0;
            // Step and frame alternate, so what a step puts in is handled before the next one.
            // Only Step is inside the clock, including the last call, which finds the script
            // finished and runs no frame.
            for (;;) {
                const auto t0 = Clock::now();
                const bool more = script.Step();
                stepSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
                if (!more) break;
                runner.RunFrames(1);
                ++frames;
            }
            state.counters["letters"] = static_cast<double>(letters);
            state.counters["frames"] = static_cast<double>(frames);
            // Two milliseconds of steps for 25,000 letters, for example, come to 80 ns per letter.
            state.counters["step_ns_per_letter"] = stepSeconds * 1e9 / static_cast<double>(letters);
            state.counters["steps_total_ms"] = stepSeconds * 1e3;
            // The script's own status is shown beside the times, so that a run which ended badly
            // can be told from a good one.
            state.counters["status"] = script.status();
        }
        engine::Prefs::Bind(nullptr);
    }
}
// Each size is four times the one before: with linear typing the total grows about fourfold and
// the time per letter stays level, while quadratic typing would make the time per letter itself
// grow fourfold.
BENCHMARK(BM_TypeLetters)->Arg(25000)->Arg(100000)->Arg(400000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
