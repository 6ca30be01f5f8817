// The board's per-frame cost while layers open and while found tiles fly, and the cost of decoding a
// three-layer position file and placing its layers.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/GameSession.h"
#include "engine/backend/FrontEnd.h"
#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"
#include "scene/BoardSceneBuilder.h"

namespace {

// The level's number as PlayGameSelectedLevel takes it; StartLevel selects the same level's data
// with this value less one, so 30 picks index 29.
constexpr int kThreeLayerLevel = 30;
constexpr float kFrame = 1.0f / 60.0f;

// One board scene with its session and an in-memory store. The scene is built on the session and
// reads through Prefs, so both are declared before it and outlive it. The two raw pointers refer
// to objects of the scene and hold good only as long as it does.
struct Board {
    engine::KeyValueStore store{":memory:"};
    GameSession session;
    std::unique_ptr<engine::Scene> scene;
    GameManager* game = nullptr;
    WordHexaContainerManager* board = nullptr;

    Board() {
        engine::Log::SetConsoleEnabled(false);
        // Time and the random seed are global, so they are set back here; otherwise a benchmark
        // would start from whatever state the one before it left.
        engine::Time::Reset();
        engine::Random::Seed(7);
        engine::Prefs::Bind(&store);
        engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
        engine::UseFontMetrics();
        scene = std::make_unique<engine::Scene>();
        const BoardPlayScene built = BuildBoardPlayScene(*scene, session);
        game = built.game;
        board = built.board;
    }
    ~Board() {
        // The scene goes while Prefs still points at the store, so that teardown code which saves
        // something finds it bound; the store itself is destroyed after this body, with the other
        // members.
        scene.reset();
        engine::Prefs::Bind(nullptr);
    }
    void Frame() { scene->Frame(kFrame); }
    // Can be called again on the same board: ClearData drops the level's kept data before it is
    // played, so a word found in an earlier flight doesn't carry over. The frame at the end lets
    // the layers be built before anyone asks for the current one.
    void StartLevel() {
        game->SetCurrentLevelData(kThreeLayerLevel - 1);
        game->GetCurrentLevelData()->ClearData();
        game->PlayGameSelectedLevel(kThreeLayerLevel);
        Frame();
    }
    bool Playing() const {
        // The layer can be null before the layers exist, so it is tested before its animation flag
        // is read.
        WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
        return board->gameState == GameState::NONE && layer && layer->FinishAnimation;
    }
    bool Flying() const {
        // A tile in flight is already marked completed but its object is still active; once no
        // tile is both, the flight is over. The layer is not tested for null here, so call this
        // only after Playing has been true.
        for (const auto& t : board->GetCurrentWordHexaLayer()->GetWordHexaObjsInGame())
            if (t->isCompleted && t->gameObject().activeSelf()) return true;
        return false;
    }
    // Drags the first word of the current layer and runs until its tiles have taken off.
    void StartFlight() {
        // Needs a level in play: the layer must exist and hold at least one word, and at() throws
        // if that word has no tiles.
        WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
        const auto& tiles = layer->wordHexasLayer.at(layer->GetWordData().front()->word);
        engine::EventSystem& events = engine::EventSystem::Of(*scene);
        // The pointer goes down on the first tile and moves over the others, with a frame after
        // each so that every position is handled by itself. A five-letter word takes five frames,
        // then ten more after the release.
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const engine::Vec2 p = events.WorldToScreen(tiles[i]->GetRectT()->position().xy());
            if (i == 0) events.InjectPointerDown(p);
            else events.InjectPointerMove(p);
            Frame();
        }
        events.InjectPointerUp({0, 0});
        for (int i = 0; i < 10; ++i) Frame();
    }
};

void BM_BoardFrameDuringOpening(benchmark::State& state) {
    Board b;
    b.StartLevel();
    for (auto _ : state) {
        // Once the layer is open there is no opening left to measure, so the level is started
        // again with the clock stopped.
        if (b.Playing()) {
            state.PauseTiming();
            b.StartLevel();
            state.ResumeTiming();
        }
        b.Frame();
    }
}
BENCHMARK(BM_BoardFrameDuringOpening)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameDuringFlight(benchmark::State& state) {
    Board b;
    // Runs the opening to its end before dragging, since StartFlight needs a layer in play. It is
    // used before the first timed frame and again whenever the tiles have landed.
    auto restart = [&] {
        b.StartLevel();
        while (!b.Playing()) b.Frame();
        b.StartFlight();
    };
    restart();
    for (auto _ : state) {
        if (!b.Flying()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        b.Frame();
    }
}
BENCHMARK(BM_BoardFrameDuringFlight)->Unit(benchmark::kMicrosecond);

// SetUp and the frame whose end builds the layers: the file is decoded and every layer placed.
void BM_BoardSetUpThreeLayers(benchmark::State& state) {
    Board b;
    b.StartLevel();
    for (auto _ : state) {
        b.board->SetUp();
        b.Frame();
        if (b.board->GetWordHexaContainersInLevel().size() != 3) state.SkipWithError("layers not placed");
    }
}
BENCHMARK(BM_BoardSetUpThreeLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
