// One frame of a busy game screen (header, hint panel, 25-tile board, boosters) with the software
// renderer at the default window size: layout + draw, and the frame's update alone.
#include <benchmark/benchmark.h>

#include "../tests/support/UiDemoScene.h"
#include "engine/ui/Canvas.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/backend/FrontEnd.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/Log.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct BusyScreen {
    Scene scene;
    uidemo::Demo demo;
    BusyScreen() {
        Log::SetConsoleEnabled(false);
        Resources::SetRoot(uidemo::FindBuiltAssets(VELMORA_SOURCE_ASSETS));
        UseFontMetrics();
        demo = uidemo::Build(scene, false);
        demo.canvas->GetComponent<Canvas>()->Fit({540, 960});
        scene.Frame(1.0f / 60);  // awake, start, first layout
    }
    void RebuildAll() {
        for (const auto& child : demo.canvas->children()) LayoutRebuilder::ForceRebuildLayoutImmediate(child->rect());
    }
};

void BM_BusyFrameLayoutAndRender(benchmark::State& state) {
    BusyScreen s;
    auto renderer = Renderer::CreateOffscreen(540, 960);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    renderer->RenderScene(s.scene);  // warm the texture and text caches
    for (auto _ : state) {
        s.RebuildAll();
        renderer->RenderScene(s.scene);
    }
    state.counters["draws"] = static_cast<double>(renderer->lastDrawList().commands.size());
}
BENCHMARK(BM_BusyFrameLayoutAndRender)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameLayoutAndDrawList(benchmark::State& state) {
    BusyScreen s;
    DrawList list;
    for (auto _ : state) {
        s.RebuildAll();
        DrawListBuilder::Build(s.scene.root(), {540, 960}, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_BusyFrameLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameUpdate(benchmark::State& state) {
    BusyScreen s;
    for (auto _ : state) s.scene.Frame(1.0f / 60);  // input, updates, routines, layout checks; nothing drawn
}
BENCHMARK(BM_BusyFrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
