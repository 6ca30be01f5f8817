// One frame of a scrolling list of 1000 entries: the content moves by a finger's step, the rows that
// leave go back to the pool and the ones that enter are set up; then the frame's layout (and, in the
// second case, its draw list). Rows are a card picture, an icon and three labels, like the game's.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "../tests/support/UiDemoScene.h"
#include "economy/SpriteManager.h"
#include "engine/backend/FrontEnd.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/ExpandableListHandler.h"

using namespace engine;
using namespace ScrollRectFrameWork;

namespace {

// A row whose labels depend only on its entry number, so a pooled row shows the right text after
// Setup whichever entry it held before.
class BenchRow : public ExpandableListItem<int> {
public:
    ENGINE_COMPONENT(BenchRow)
    Ref<Text> title, detail, count;
    // Entry 12 reads "Entry 12", "Something to do, 6 times" and "2/5". The three labels must be
    // assigned before this runs, which MakeRow does.
    void Setup(int& data, bool) override {
        title->text = "Entry " + std::to_string(data);
        detail->text = "Something to do, " + std::to_string(data % 7 + 1) + " times";
        count->text = std::to_string(data % 5) + "/5";
    }
};

GameObject* Part(GameObject& parent, const char* name, Vec2 size, Vec2 pos) {
    GameObject* g = parent.CreateChild(name);
    g->rect().sizeDelta = size;
    g->rect().anchoredPosition = pos;
    return g;
}

// Builds one complete row under the given parent and returns its root. The list handler calls it
// through the item template, whose size has to match the 960 x 200 used here.
GameObject* MakeRow(GameObject& parent) {
    GameObject* root = Part(parent, "Row", {960, 200}, {0, 0});
    auto* row = root->AddComponent<BenchRow>();
    root->AddComponent<Image>()->sprite = SpriteManager::LoadArt("achievement_row");
    Part(*root, "Icon", {92, 92}, {-376, 6})->AddComponent<Image>()->sprite = SpriteManager::LoadArt("trophy");
    // Adds a text child to the row and returns the component, so it can be stored in the row's
    // references.
    auto label = [&](const char* name, Vec2 pos, float size) {
        Text* t = Part(*root, name, {440, 50}, pos)->AddComponent<Text>();
        t->fontSize = size;
        return t;
    };
    row->title = label("Title", {-60, 48}, 44);
    row->detail = label("Detail", {-60, 2}, 34);
    row->count = label("Count", {322, -34}, 34);
    return root;
}

struct ListScene {
    // Declared first so that it is destroyed last: the list works with the content and scroll
    // components that live in this scene.
    Scene scene;
    std::vector<int> data;
    RectTransform* content = nullptr;
    std::unique_ptr<ExpandableListHandler<int>> list;

    ListScene() {
        Log::SetConsoleEnabled(false);
        Resources::SetRoot(uidemo::FindBuiltAssets(VELMORA_SOURCE_ASSETS));
        UseFontMetrics();
        data.resize(1000);
        // Entries are numbered 0 to 999, so each value is also its position in the list.
        std::iota(data.begin(), data.end(), 0);
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->Fit({540, 960});
        GameObject* view = Part(*canvas, "List", {1000, 1600}, {0, -130});
        view->AddComponent<Image>()->color = Color::Clear();
        auto* scroll = view->AddComponent<ScrollRect>();
        GameObject* c = view->CreateChild("Content");
        // Anchored across the top edge of the view with the pivot at the top, so the content grows
        // downwards and a larger anchoredPosition.y brings later rows into view.
        c->rect().SetAnchors({0, 1}, {1, 1});
        c->rect().pivot = {0.5f, 1};
        c->rect().sizeDelta = {0, 0};
        auto* layout = c->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 14;
        // The view is 1000 wide; 20 on either side leaves 960, the width of a row.
        layout->padding.left = layout->padding.right = 20;
        layout->childControlWidth = true;
        layout->childForceExpandWidth = true;
        // Gives the content the height its layout asks for, so the height is not set by hand.
        c->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = &c->rect();
        content = &c->rect();
        // Starts and lays out the canvas, view and content before the handler is made on top of
        // them; the frame after Setup does the same for the first rows.
        scene.Frame(1.0f / 60);
        list = std::make_unique<ExpandableListHandler<int>>(
            data, ExpandableListHandlerBase::ItemTemplate{[](GameObject& p) { return MakeRow(p); }, {960, 200}}, content,
            scroll, 0.5f);
        list->Setup();
        scene.Frame(1.0f / 60);
    }
    // Down the list a finger's step at a time, and back to the top at the end.
    void Step(float step) {
        float y = content->anchoredPosition.y + step;
        // A row takes 214: 200 of height and 14 of spacing. The list wraps past 212000, a little
        // before the last entries reach the bottom of the 1600 high view. With a step of 3000 the
        // 70th step reaches 210000 and the 71st returns to 0.
        if (y > 1000 * 214.0f - 2000) y = 0;
        content->anchoredPosition.y = y;
    }
};

// 8 visible rows plus the one entering.
constexpr std::size_t kMaxRows = 10;

// Reports the highest number of rows in use at once and the size of the pool. Too many live rows
// means rows that left the view were not returned, and the frame time would no longer be that of a
// pooled list.
void Check(benchmark::State& state, const ListScene& s, std::size_t most) {
    state.counters["rows"] = static_cast<double>(most);
    state.counters["made"] = static_cast<double>(s.list->listItemPool->poolObjects.size());
    if (most > kMaxRows) state.SkipWithError("more rows alive than fit the view");
}

void BM_ListScrollFrame(benchmark::State& state) {  // range: pixels the content moves a frame
    ListScene s;
    std::size_t most = 0;
    for (auto _ : state) {
        s.Step(static_cast<float>(state.range(0)));
        s.scene.Frame(1.0f / 60);
        // Sampled after the frame, when the rows for the new position have been set up.
        most = std::max(most, s.list->RowsInUse());
    }
    Check(state, s, most);
}
// Step 0 is the cost of a list at rest. A step of 3000 passes about 14 rows, more than the view
// shows, so every visible row is replaced each frame.
BENCHMARK(BM_ListScrollFrame)->Arg(0)->Arg(40)->Arg(3000)->Unit(benchmark::kMicrosecond);  // a finger's step; a fling's jump

void BM_ListScrollFrameAndDrawList(benchmark::State& state) {
    ListScene s;
    // Kept outside the loop so that one list is reused for every build.
    DrawList drawList;
    std::size_t most = 0;
    for (auto _ : state) {
        s.Step(40);
        s.scene.Frame(1.0f / 60);
        // Built after the frame, so it sees the positions that frame's layout produced.
        DrawListBuilder::Build(s.scene.root(), {540, 960}, drawList);
        benchmark::DoNotOptimize(drawList.commands.data());
        most = std::max(most, s.list->RowsInUse());
    }
    Check(state, s, most);
    state.counters["draws"] = static_cast<double>(drawList.commands.size());
}
BENCHMARK(BM_ListScrollFrameAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
