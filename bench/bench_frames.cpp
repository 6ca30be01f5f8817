// Whole-game frame times: the first frame of the game screen; update and software render of every
// frame while the autoplay plays all levels offscreen at 540 x 960; and 1000 levels headless with the
// save store on this machine's disk. Each runs once; the figures are counters (times in ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "../tests/support/UiDemoScene.h"
#include "engine/backend/FontCache.h"
#include "engine/backend/FrontEnd.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "model/GameSession.h"
#include "scene/GameScene.h"
#include "tools/Autoplay.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr engine::Vec2 kWindow{540, 960};

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The program's boot for one run: a store on disk in a fresh folder, the authored scene.
struct Game {
    // The store is opened in this folder and the scene is built on the session, so the destructor
    // takes them down in the opposite order: scene, store, folder.
    fs::path dir;
    std::unique_ptr<engine::KeyValueStore> store;
    GameSession session;
    std::unique_ptr<engine::Scene> scene;

    explicit Game(const std::string& name) {
        engine::Log::SetConsoleEnabled(false);
        engine::Application::ResetQuit();
        engine::Time::Reset();
        engine::Random::Seed(1);
        // A fixed date and the seed above make runs repeatable: whatever depends on the day or on
        // chance comes out the same each time.
        engine::Clock::StartAt(*engine::DateTime::Parse("2026-01-01T10:00"));
        engine::Resources::SetRoot(uidemo::FindBuiltAssets(VELMORA_SOURCE_ASSETS));
        engine::UseFontMetrics();
        // The process id keeps two benchmark processes apart, and the removal below clears a
        // folder left by a run that didn't reach its destructor.
        dir = fs::temp_directory_path() / ("velmora-bench-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        store = std::make_unique<engine::KeyValueStore>(dir / "velmora.sqlite");
        engine::Prefs::Bind(store.get());
        scene = std::make_unique<engine::Scene>();
        BuildGameScene(*scene, session);
        // Canvases are fitted by hand because no real window gives them a size; this must match
        // the size the offscreen renderers are created with.
        for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>(true)) c->Fit(kWindow);
    }
    ~Game() {
        // The hook refers to a renderer that the benchmark declares after its Game, so the
        // renderer is already destroyed here. The hook is dropped first so that nothing can call
        // it during the scene's teardown.
        engine::UiSystem::Of(*scene).renderHook = nullptr;
        scene.reset();
        engine::Prefs::Bind(nullptr);
        // The store is closed before its folder is deleted, and only after Prefs has let go of it.
        store.reset();
        fs::remove_all(dir);
    }
};

struct FrameStats {
    // One time per frame in the order played. The first is reported by itself, since it carries
    // one-off work that would hide the worst of the others.
    std::vector<double> ms;
    void Report(benchmark::State& state) const {
        state.counters["frames"] = static_cast<double>(ms.size());
        // Without a frame there is no front(), and begin() + 1 below would lie past the end.
        if (ms.empty()) return;
        state.counters["first_ms"] = ms.front();
        state.counters["worst_after_first_ms"] = ms.size() > 1 ? *std::max_element(ms.begin() + 1, ms.end()) : 0;
        // The counts, like the median, leave out the first frame. Times of 40, 5, 9 and 6 ms give
        // first 40, worst after it 9, one frame over 8.3 and none over 16.
        state.counters["over_8.3ms"] = static_cast<double>(std::count_if(ms.begin() + 1, ms.end(), [](double v) { return v > 8.3; }));
        state.counters["over_16ms"] = static_cast<double>(std::count_if(ms.begin() + 1, ms.end(), [](double v) { return v > 16.0; }));
        std::vector<double> sorted(ms.begin() + 1, ms.end());
        std::sort(sorted.begin(), sorted.end());
        // The upper of the two middle values when the count is even; with a single frame recorded
        // nothing is left to sort and the counter is not set.
        if (!sorted.empty()) state.counters["median_ms"] = sorted[sorted.size() / 2];
    }
};

// Plays `levels` levels through the autoplay, timing each frame (input, update, render hook).
void Play(Game& g, int levels, FrameStats& stats) {
    std::ostringstream out;
    Autoplay driver(*g.scene, levels, out);
    // The driver acts before each frame and is told the frame's time after it; its own work in
    // Step lies outside the measurement. Times are appended to stats, so several calls can share
    // one set.
    while (driver.Step()) {
        const auto t0 = Clock::now();
        g.scene->Frame(engine::HeadlessRunner::kFrameTime);
        const double ms = Ms(t0, Clock::now());
        driver.FrameDone(ms);
        stats.ms.push_back(ms);
        // A quit ends the run early, but the frame that asked for it is already recorded and
        // Finish still runs.
        if (engine::Application::QuitRequested()) break;
    }
    driver.Finish();
}

// Boot to the game screen, then the first frame with the window's renderer: loading before it is
// counted apart.
void BM_FirstFrame(benchmark::State& state) {
    std::vector<double> preload, first;
    for (auto _ : state) {
        // These caches belong to the process and outlive a Game, so without clearing them only the
        // first of the five runs would start cold.
        engine::FontCache::Instance().Clear();
        engine::SpriteLoader::Clear();
        Game g("first");
        auto renderer = engine::Renderer::CreateOffscreen(static_cast<int>(kWindow.x), static_cast<int>(kWindow.y));
        engine::UiSystem::Of(*g.scene).renderHook = [&](engine::Scene& s) { renderer->RenderSceneIfChanged(s); };
        // The switch to the game screen is asked for before the clock starts, so the timed frame
        // is the first one to draw it.
        if (GameManager* gm = g.scene->FindObjectOfType<GameManager>()) gm->PlayGameLastLevel();
        const auto t0 = Clock::now();
        // Sprites are loaded apart from the frame: t0 to t1 is loading, t1 to t2 is the frame
        // itself.
        renderer->Preload(*g.scene, engine::SpriteLoader::Paths());
        const auto t1 = Clock::now();
        g.scene->Frame(engine::HeadlessRunner::kFrameTime);
        const auto t2 = Clock::now();
        preload.push_back(Ms(t0, t1));
        first.push_back(Ms(t1, t2));
    }
    std::sort(preload.begin(), preload.end());
    std::sort(first.begin(), first.end());
    // With five iterations the middle value is index 2, so one slow run doesn't move the result.
    state.counters["preload_ms"] = preload[preload.size() / 2];
    state.counters["first_frame_ms"] = first[first.size() / 2];
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AutoplayAllLevelsOffscreen(benchmark::State& state) {
    FrameStats stats;
    // Copied out of the renderer at the end of the pass, because it is destroyed there while the
    // counters are set after the loop.
    long drawn = 0, unchanged = 0, texts = 0, resampled = 0;
    // Pixels, summed over the damaged rectangles. A screen is 540 x 960 = 518,400 pixels, so
    // 1,036,800 redrawn over 4 drawn frames is reported as 0.5 screens per drawn frame.
    double redrawn = 0;
    for (auto _ : state) {
        Game g("autoplay");
        auto renderer = engine::Renderer::CreateOffscreen(static_cast<int>(kWindow.x), static_cast<int>(kWindow.y));
        engine::UiSystem::Of(*g.scene).renderHook = [&](engine::Scene& s) {
            // An unchanged frame adds nothing, so old damage is not counted a second time.
            if (!renderer->RenderSceneIfChanged(s)) return;
            for (const auto& b : renderer->damage()) redrawn += static_cast<double>(b.w) * b.h;
        };
        renderer->Preload(*g.scene, engine::SpriteLoader::Paths());
        GameManager* gm = g.scene->FindObjectOfType<GameManager>();
        // Asks the autoplay for as many levels as the catalogue holds, or for one if the scene has
        // no GameManager.
        Play(g, gm ? static_cast<int>(gm->GetAllLevel().size()) : 1, stats);
        drawn = renderer->framesDrawn();
        unchanged = renderer->framesUnchanged();
        texts = renderer->textDraws();
        resampled = renderer->textDrawsResampled();
    }
    // Screens' worth of pixels redrawn per drawn frame, and the share of text lines resampled.
    state.counters["screens_per_drawn_frame"] = drawn ? redrawn / (kWindow.x * kWindow.y) / static_cast<double>(drawn) : 0;
    // The test for zero avoids a division by zero when no text was drawn.
    state.counters["text_resampled_share"] = texts ? static_cast<double>(resampled) / static_cast<double>(texts) : 0;
    stats.Report(state);
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["unchanged"] = static_cast<double>(unchanged);
}
BENCHMARK(BM_AutoplayAllLevelsOffscreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every run of the catalogue starts a fresh profile, so each level is played from its start.
void BM_ThousandLevelsHeadlessOnDisk(benchmark::State& state) {
    constexpr int kLevels = 1000;
    // Shared by all passes over the catalogue, so only the very first frame is set apart; the
    // first frame of each later boot counts among the rest.
    FrameStats stats;
    for (auto _ : state) {
        int played = 0;
        while (played < kLevels) {
            // Destroyed at the end of each pass, which deletes its folder, so the next Game can
            // use the same name and still find an empty store.
            Game g("thousand");
            GameManager* gm = g.scene->FindObjectOfType<GameManager>();
            // The last pass is cut to what is left: a catalogue of 300 levels would be played as
            // 300, 300, 300 and 100.
            const int n = std::min(kLevels - played, gm ? static_cast<int>(gm->GetAllLevel().size()) : 1);
            Play(g, n, stats);
            played += n;
        }
    }
    stats.Report(state);
}
BENCHMARK(BM_ThousandLevelsHeadlessOnDisk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
