#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "engine/core/Display.h"
#include "engine/core/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "board/WordHexaObj.h"
#include "platform/DeviceProfile.h"
#include "save/WordData.h"
#include "support/AdsAnswer.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"

// Every layer of every level of the catalogue, on every device profile and in every look, read as a
// player's script reads the screen (`dump`): no tile lies over a clue line, and the first level's
// tiles are a finger's size (48 dp) in the plain look, and no layer's under 36 dp in any look. A tile's
// size is the smaller side of its box (flat to flat) in dp: device pixels over the profile's density.

namespace {

struct Look {
    const char* name;
    bool highContrast, largeText;
};
constexpr Look kLooks[] = {{"plain", false, false}, {"highContrast", true, false}, {"largeText", false, true},
                           {"highContrastLargeText", true, true}};
constexpr const char* kDevices[] = {"phone-16x9", "phone-notch", "phone-2x1", "phone-20x9", "tablet-4x3"};

constexpr float kLeastDp = 36;         // any level, any look
constexpr float kLevelOneLeastDp = 48;  // the first level in the plain look

struct Rect {
    float x, y, w, h;
};
bool Overlap(const Rect& a, const Rect& b) {
    const float e = 0.5f;  // touching edges are not an overlap
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class BoardTileSize : public GameFixture,
                      public ::testing::WithParamInterface<std::tuple<const char*, Look>> {
protected:
    NoVideos noAds;  // no interstitial between the levels
    void Start(const DeviceProfile& profile, const Look& look) {
        engine::Display::Pin(profile.Display());
        store->SetString("Accessibility", std::string(R"({"highContrast":)") + (look.highContrast ? "true" : "false") +
                                              R"(,"reducedMotion":false,"largeText":)" +
                                              (look.largeText ? "true" : "false") + "}");
        game = &Boot();
        CloseStartPopups();
        for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());
        board = scene->FindObjectOfType<WordHexaContainerManager>();
        devicePixels = engine::Display::Current().size.y / engine::Display::FramePixels().y;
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
        std::vector<Rect> tiles, clues;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] != '{') continue;
            const auto j = engine::ParseJson(line);
            if (!j || !j->contains("path") || !j->contains("rect")) continue;
            const std::string path = (*j)["path"].get<std::string>();
            const auto& a = (*j)["rect"];
            const Rect rect{a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()};
            if (EndsWith(path, "/WordHexaObj/Block")) tiles.push_back(rect);
            if (EndsWith(path, "/LevelHints/LevelHint")) clues.push_back(rect);
        }
        if (tiles.empty()) faults += where + ": no tile on the screen\n";
        float least = 1e9f;
        for (const Rect& t : tiles) {
            least = std::min(least, std::min(t.w, t.h) * devicePixels / density);
            for (const Rect& c : clues)
                if (Overlap(t, c)) faults += where + ": a tile lies over a clue line\n";
        }
        return least;
    }
    GameManager* game = nullptr;
    WordHexaContainerManager* board = nullptr;
    float devicePixels = 1, density = 1;
};

TEST_P(BoardTileSize, EveryLayerOfEveryLevelHasFingerSizedTilesClearOfTheClues) {
    const char* device = std::get<0>(GetParam());
    const Look look = std::get<1>(GetParam());
    std::string why;
    const auto profiles = DeviceProfile::LoadAll(&why);
    ASSERT_TRUE(profiles) << why;
    const auto it = std::find_if(profiles->begin(), profiles->end(), [&](const auto& p) { return p.name == device; });
    ASSERT_NE(it, profiles->end());
    Start(*it, look);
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
                         ::testing::Combine(::testing::ValuesIn(kDevices), ::testing::ValuesIn(kLooks)),
                         [](const auto& info) {
                             std::string n = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
