#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "economy/ArrowDirectionObj.h"
#include "engine/core/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "save/WordData.h"
#include "support/AdsAnswer.h"
#include "support/DumpItems.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"

// The arrows along a selection read on every board: on a large layer, whose tiles are drawn small,
// they keep a least width across; on a small one they grow with the tiles. Either way an arrow stands
// where the board's scale puts it, between its tile and the next.

namespace {

class ConnectorSize : public GameFixture {
protected:
    NoVideos noAds;
    struct Seen {
        float acrossDp = 0;  // the arrow's picture across its direction, on the screen
        float boardScale = 0;
        float reach = 0;     // from its tile's centre to its own, in screen units
        float tileGap = 0;   // between the centres of the two tiles it joins
    };
    // The first two letters of the first layer's first word typed on `level` of `device`.
    Seen Select(const char* device, int level) {
        std::string why;
        const auto profile = FindDeviceProfile(device, &why);
        EXPECT_TRUE(profile) << why;
        if (!profile) return {};
        engine::Display::Pin(profile->Display());
        GameManager& game = Boot();
        CloseStartPopups();
        for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());
        auto* board = scene->FindObjectOfType<WordHexaContainerManager>();
        game.PlayGameSelectedLevel(level);
        runner->RunUntil([&] {
            WordHexaContainer* l = board->GetCurrentWordHexaLayer();
            return board->gameState == GameState::NONE && l && l->FinishAnimation;
        }, 600);
        WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
        EXPECT_TRUE(layer);
        if (!layer) return {};
        const WordData* word = layer->GetWordData().front();
        const auto tiles = layer->wordHexasLayer.at(word->word);
        const ScriptResult r = RunScript(*scene, *runner, "type " + word->word.substr(0, 2) + "\n");
        EXPECT_EQ(r.status, 0) << r.err;

        auto& events = engine::EventSystem::Of(*scene);
        Seen seen;
        seen.boardScale = board->ScaleContainer;
        const auto* arrow = tiles[0]->arrowDirectionObj.get();
        EXPECT_TRUE(arrow) << "no arrow on the first tile";
        if (!arrow) return seen;
        for (const auto& picture : arrow->arrows) {
            if (!picture || !picture->gameObject().activeInHierarchy()) continue;
            const auto c = picture->rectTransform().GetWorldCorners();
            const engine::Vec2 a = events.WorldToScreen(c[0]), b = events.WorldToScreen(c[1]);
            seen.acrossDp = std::hypot(a.x - b.x, a.y - b.y) / engine::Display::UnitsPerDp();
            const engine::Vec2 mid = events.WorldToScreen((c[0] + c[2]) * 0.5f);
            const engine::Vec2 from = events.WorldToScreen(tiles[0]->GetRectT()->position().xy());
            const engine::Vec2 to = events.WorldToScreen(tiles[1]->GetRectT()->position().xy());
            seen.reach = std::hypot(mid.x - from.x, mid.y - from.y);
            seen.tileGap = std::hypot(to.x - from.x, to.y - from.y);
        }
        EXPECT_GT(seen.acrossDp, 0) << "no arrow shown";
        return seen;
    }
};

TEST_F(ConnectorSize, ArrowsKeepALeastWidthOnLargeBoardsAndGrowWithSmallOnes) {
    const struct {
        const char* device;
        int level;
        bool floored;  // the board's scale alone would draw it thinner than the least
    } cases[] = {
        {"phone-16x9", 100, true},
        {"tablet-4x3", 100, false},  // a tablet's dp is fewer canvas units
        {"phone-16x9", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " level " + std::to_string(c.level));
        NewScene();
        const Seen seen = Select(c.device, c.level);
        EXPECT_GE(seen.acrossDp, WordHexaObj::kConnectorLeastDp - 0.05f);
        // The art is 40 units across at the board's scale one.
        const float byBoard = 40 * seen.boardScale / engine::Display::UnitsPerDp();
        EXPECT_EQ(byBoard < WordHexaObj::kConnectorLeastDp, c.floored) << byBoard << " dp by the board alone";
        if (!c.floored) {
            EXPECT_NEAR(seen.acrossDp, byBoard, 0.05f);
        }
        // Halfway between the two tiles, wherever its size comes from.
        EXPECT_NEAR(seen.reach, seen.tileGap / 2, seen.tileGap * 0.05f);
    }
}

}  // namespace
