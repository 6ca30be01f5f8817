#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "engine/core/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "board/WordHexaObj.h"
#include "platform/DeviceProfile.h"
#include "save/WordData.h"
#include "support/AdsAnswer.h"
#include "support/DumpItems.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"

// Every layer of every level of the catalogue, on every device profile and in every look, read as a
// player's script reads the screen (`dump`): no tile lies over a clue line, and the first level's
// tiles are a finger's size (48 dp) in the plain look, and no layer's under 36 dp in any look. A tile's
// size is the smaller side of its box (flat to flat) in dp: device pixels over the profile's density.

namespace {

constexpr float kLeastDp = 36;         // any level, any look
constexpr float kLevelOneLeastDp = 48;  // the first level in the plain look

// Touching edges are not an overlap.
bool Overlap(const DumpRect& a, const DumpRect& b) {
    const float e = 0.5f;
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

class BoardTileSize : public GameFixture,
                      public ::testing::WithParamInterface<std::tuple<const char*, ScreenLook>> {
protected:
    NoVideos noAds;  // no interstitial between the levels
    void Start(const DeviceProfile& profile, const ScreenLook& look) {
        engine::Display::Pin(profile.Display());
        SaveLook(*store, look);
        game = &Boot();
        CloseStartPopups();
        for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());
        board = scene->FindObjectOfType<WordHexaContainerManager>();
        density = profile.density;
    }
    // Until a layer other than `previous` is open for play, or the level is won (false then).
    bool WaitForLayer(const WordHexaContainer* previous) {
        runner->RunUntil(
            [&] {
                WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
                return !game->Play || (board->gameState == GameState::NONE && layer && layer != previous &&
                                       layer->FinishAnimation);
            },
            900);
        WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
        return game->Play && board->gameState == GameState::NONE && layer && layer != previous && layer->FinishAnimation;
    }
    // The tiles and clue lines on the screen now; the smallest tile in dp, and faults as text.
    float Check(const std::string& where, std::string& faults) {
        const ScriptResult r = RunScript(*scene, *runner, "dump\n");
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<DumpRect> tiles, clues;
        for (const DumpItem& i : ReadDump(r.out)) {
            if (EndsWith(i.path, "/WordHexaObj/Block")) tiles.push_back(i.rect);
            if (EndsWith(i.path, "/LevelHints/LevelHint")) clues.push_back(i.rect);
        }
        if (tiles.empty()) faults += where + ": no tile on the screen\n";
        float least = 1e9f;
        for (const DumpRect& t : tiles) {
            least = std::min(least, std::min(t.w, t.h) / engine::Display::UnitsPerDp());
            for (const DumpRect& c : clues)
                if (Overlap(t, c)) faults += where + ": a tile lies over a clue line\n";
        }
        return least;
    }
    GameManager* game = nullptr;
    WordHexaContainerManager* board = nullptr;
    float density = 1;  // the profile's, for the report
};

TEST_P(BoardTileSize, EveryLayerOfEveryLevelHasFingerSizedTilesClearOfTheClues) {
    const char* device = std::get<0>(GetParam());
    const ScreenLook look = std::get<1>(GetParam());
    std::string why;
    const auto profile = FindDeviceProfile(device, &why);
    ASSERT_TRUE(profile) << why;
    Start(*profile, look);
    const int levels = static_cast<int>(game->GetAllLevel().size());
    ASSERT_EQ(levels, 200);

    std::string faults, small;
    int smallLayers = 0;
    float least = 1e9f, levelOne = 0;
    int leastLevel = 0;
    for (int level = 1; level <= levels; ++level) {
        game->PlayGameSelectedLevel(level);
        const WordHexaContainer* previous = nullptr;
        for (int layer = 0;; ++layer) {
            const std::string where = "level " + std::to_string(level) + " layer " + std::to_string(layer);
            if (!WaitForLayer(previous)) {
                if (layer == 0 || game->Play) faults += where + ": the layer never came into play\n";
                break;  // else the level was won on the layer before
            }
            const float smallest = Check(where, faults);
            if (level == 1 && layer == 0) levelOne = smallest;
            if (smallest < least) least = smallest, leastLevel = level;
            if (smallest < kLeastDp) {
                char line[96];
                std::snprintf(line, sizeof line, ": a tile of %.1f dp\n", smallest);
                small += where + line;
                ++smallLayers;
            }
            // Onwards: every word left on the layer, dragged over its own tiles.
            WordHexaContainer* current = board->GetCurrentWordHexaLayer();
            previous = current;
            auto& events = engine::EventSystem::Of(*scene);
            for (const WordData* w : current->GetWordData()) {
                if (!w || w->completed) continue;
                const auto at = current->wordHexasLayer.find(w->word);
                if (at == current->wordHexasLayer.end()) continue;
                std::vector<engine::Vec2> points;
                for (const auto& tile : at->second)
                    if (tile) points.push_back(events.WorldToScreen(tile->GetRectT()->position().xy()));
                for (std::size_t i = 0; i < points.size(); ++i) {
                    if (i == 0) events.InjectPointerDown(points[i]);
                    else events.InjectPointerMove(points[i]);
                    Frames(1);
                }
                if (!points.empty()) events.InjectPointerUp(points.back());
                Frames(2);
            }
        }
        // The win popup comes 1.2 s after the last word; it is put away, and the next level starts
        // from the menu, as from the level list.
        Seconds(1.3f);
        CloseStartPopups();
        ScreenObjFrameWork::ScreenObjManager::Instance()->Show("menu");
        Seconds(0.3f);
    }
    std::printf("[ tiles    ] %s %s: level 1 %.1f dp, least %.1f dp (level %d), %d layers under %.0f dp, density %.3f\n",
                device, look.name, levelOne, least, leastLevel, smallLayers, kLeastDp, density);
    EXPECT_TRUE(faults.empty()) << faults;
    EXPECT_EQ(smallLayers, 0) << small;
    if (!look.largeText && !look.highContrast) {
        EXPECT_GE(levelOne, kLevelOneLeastDp) << device;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BoardTileSize,
                         ::testing::Combine(::testing::ValuesIn(kDeviceNames), ::testing::ValuesIn(kScreenLooks)),
                         [](const auto& info) { return DeviceLookName(std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace
