// One frame of a busy game screen (header, hint panel, 25-tile board, boosters) with the software
// renderer at the default window size: layout + draw, and the frame's update alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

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

constexpr int kWidth = 540, kHeight = 960;

struct BusyScreen {
    Scene scene;
    uidemo::Demo demo;
    BusyScreen() {
        Log::SetConsoleEnabled(false);
        Resources::SetRoot(uidemo::FindBuiltAssets(VELMORA_SOURCE_ASSETS));
        UseFontMetrics();
        demo = uidemo::Build(scene, false);
        demo.canvas->GetComponent<Canvas>()->Fit({kWidth, kHeight});
        scene.Frame(1.0f / 60);  // awake, start, first layout
    }
    void RebuildAll() {
        for (const auto& child : demo.canvas->children()) LayoutRebuilder::ForceRebuildLayoutImmediate(child->rect());
    }
    // The software renderer at the screen's size, the screen drawn once to warm its texture and text
    // caches; null, with the benchmark marked as skipped, where there is none.
    std::unique_ptr<Renderer> WarmRenderer(benchmark::State& state) {
        auto renderer = Renderer::CreateOffscreen(kWidth, kHeight);
        if (!renderer) {
            state.SkipWithError("no software renderer");
            return nullptr;
        }
        renderer->RenderScene(scene);
        return renderer;
    }
};

void BM_BusyFrameLayoutAndRender(benchmark::State& state) {
    BusyScreen s;
    auto renderer = s.WarmRenderer(state);
    if (!renderer) return;
    for (auto _ : state) {
        s.RebuildAll();
        renderer->RenderScene(s.scene);
    }
    state.counters["draws"] = static_cast<double>(renderer->lastDrawList().commands.size());
}
BENCHMARK(BM_BusyFrameLayoutAndRender)->Unit(benchmark::kMicrosecond);

// The same frame drawn whole, without the layout.
void BM_BusyFrameRender(benchmark::State& state) {
    BusyScreen s;
    auto renderer = s.WarmRenderer(state);
    if (!renderer) return;
    for (auto _ : state) renderer->RenderScene(s.scene);
}
BENCHMARK(BM_BusyFrameRender)->Unit(benchmark::kMicrosecond);

// The floor under drawing that frame: one copy of a whole frame, then every other draw of its list
// blended over its drawn rectangle from pixels already at that size (straight alpha, one plain loop),
// nothing looked up, scaled or rasterised.
void BM_BusyFrameFloor(benchmark::State& state) {
    BusyScreen s;
    auto renderer = s.WarmRenderer(state);
    if (!renderer) return;
    const DrawList& list = renderer->lastDrawList();
    std::vector<std::uint32_t> target(kWidth * kHeight), frame(kWidth * kHeight, 0xff402030u),
        source(kWidth * kHeight, 0x80c0a080u);
    struct Area {
        int x0, y0, x1, y1;
    };
    std::vector<Area> areas;
    for (std::size_t i = 1; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind == DrawCommand::Kind::Clip) continue;
        float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
        for (const Vec2& p : c.corners) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        areas.push_back({std::clamp(static_cast<int>(x0), 0, kWidth), std::clamp(static_cast<int>(y0), 0, kHeight),
                         std::clamp(static_cast<int>(x1), 0, kWidth), std::clamp(static_cast<int>(y1), 0, kHeight)});
    }
    long blended = 0;
    for (auto _ : state) {
        std::copy(frame.begin(), frame.end(), target.begin());
        for (const Area& a : areas)
            for (int y = a.y0; y < a.y1; ++y) {
                std::uint32_t* d = target.data() + y * kWidth;
                const std::uint32_t* sp = source.data() + y * kWidth;
                for (int x = a.x0; x < a.x1; ++x) {
                    const std::uint32_t sv = sp[x], dv = d[x], al = sv >> 24, inv = 255 - al;
                    const std::uint32_t rb = ((sv & 0xff00ffu) * al + (dv & 0xff00ffu) * inv) >> 8 & 0xff00ffu;
                    const std::uint32_t g = ((sv & 0x00ff00u) * al + (dv & 0x00ff00u) * inv) >> 8 & 0x00ff00u;
                    d[x] = 0xff000000u | rb | g;
                }
            }
        benchmark::DoNotOptimize(target.data());
    }
    for (const Area& a : areas) blended += static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0);
    state.counters["draws"] = static_cast<double>(areas.size() + 1);
    state.counters["screens_blended"] = static_cast<double>(blended) / (kWidth * kHeight);
}
BENCHMARK(BM_BusyFrameFloor)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameLayoutAndDrawList(benchmark::State& state) {
    BusyScreen s;
    DrawList list;
    for (auto _ : state) {
        s.RebuildAll();
        DrawListBuilder::Build(s.scene.root(), {kWidth, kHeight}, list);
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
