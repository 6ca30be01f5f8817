/*
 * Exercises the effects a scene shows over and over: the pooled gold, arrow and trail items, the
 * praise image and the sprite lookups. Pool items are taken through EffectManager's Register
 * methods and given back by deactivating their object, so the active flag is what marks an item as
 * free. The praise tests depend on elapsed scene time, which they advance with Seconds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/ArrowDirectionObj.h"
#include "economy/CurveMove.h"
#include "economy/EffectManager.h"
#include "economy/GoldMoveEffect.h"
#include "economy/SpriteManager.h"
#include "economy/TextShowEffect.h"
#include "engine/core/Log.h"
#include "hints/HintSceneFixture.h"
#include "ui/PrefabContainer.h"

class EffectPoolsTest : public HintSceneFixture {
protected:
    EffectManager& effects() { return *EffectManager::Instance(); }
};

// Describes one pool, so that a single test body can run on all three. The Register methods return
// different types; take reduces them to the common Component pointer.
struct PoolKind {
    const char* container;
    std::function<engine::Component*(EffectManager&)> take;
    std::function<void(EffectManager&)> hideAll;  // empty where the pool has none
};

TEST_F(EffectPoolsTest, EachPoolReusesIdleItemsAndOnlyGrows) {
    const PoolKind kinds[] = {
        {"Gold_Move_Effect_Container", [](EffectManager& e) { return e.RegisterGoldMove(); }, nullptr},
        {"Arrow_Direction_Container", [](EffectManager& e) { return e.RegisterArrowDirection(); },
         [](EffectManager& e) { e.HideAllArrowDirection(); }},
        {"Trail_Effect_Container", [](EffectManager& e) { return e.RegisterTrail(); },
         [](EffectManager& e) { e.HideAllTrail(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.container);
        engine::Component* a = kind.take(effects());
        // The first item is still active, so this request has to produce a second one.
        engine::Component* b = kind.take(effects());
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_TRUE(a->gameObject().activeSelf());
        engine::GameObject* container = a->gameObject().parent();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->name, kind.container);
        EXPECT_EQ(container->parent(), &effects().gameObject());
        EXPECT_EQ(b->gameObject().parent(), container);

        // An item goes back by deactivating; the next request takes the first idle one.
        b->gameObject().SetActive(false);
        // Only b is idle here; a is passed over because it is still active.
        EXPECT_EQ(kind.take(effects()), b);
        // An empty std::function converts to false, so a pool without a hide-all call has its
        // items switched off by hand.
        if (kind.hideAll) {
            kind.hideAll(effects());
            EXPECT_FALSE(a->gameObject().activeSelf());
            EXPECT_FALSE(b->gameObject().activeSelf());
        } else {
            a->gameObject().SetActive(false);
            b->gameObject().SetActive(false);
        }
        // With both idle, the earlier item comes first. That makes four requests served by two
        // objects, as the child count confirms.
        EXPECT_EQ(kind.take(effects()), a);
        EXPECT_EQ(container->childCount(), 2u);
    }
}

TEST_F(EffectPoolsTest, ArrowTemplateHasSixHiddenArrows) {
    ArrowDirectionObj* arrow = effects().RegisterArrowDirection();
    ASSERT_EQ(arrow->arrows.size(), 6u);
    for (auto& a : arrow->arrows) EXPECT_FALSE(a->gameObject().activeSelf());
    // The vector (0.87, -0.5) points about 30 degrees below the horizontal, which selects arrow 2
    // and matches the -30 checked below.
    arrow->ShowArrow(ArrowDirectionObj::DirectionCode({0.87f, -0.5f, 0}));
    EXPECT_TRUE(arrow->arrows[2]->gameObject().activeSelf());
    // Right-and-down is drawn pointing that way, on that side of the tile.
    EXPECT_FLOAT_EQ(arrow->arrows[2]->rectTransform().localEulerAngles.z, -30.0f);
    EXPECT_GT(arrow->arrows[2]->rectTransform().anchoredPosition.x, 0.0f);
    EXPECT_LT(arrow->arrows[2]->rectTransform().anchoredPosition.y, 0.0f);
}

TEST_F(EffectPoolsTest, AMissingTemplateIsLoggedAndGivesNothing) {
    AllowLog("[EffectManager] No trail template.");
    // Takes away the template before this test's first trail request, so there is nothing to make
    // an item from.
    PrefabContainer::Instance()->trailPrefab = nullptr;
    EXPECT_EQ(effects().RegisterTrail(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[EffectManager]", engine::LogLevel::Error));
}

TEST_F(EffectPoolsTest, PraiseEscalatesAndRepeatsTheLastImage) {
    TextShowEffect& praise = *TextShowEffect::Instance();
    ASSERT_GE(praise.textEffects.size(), 2u);
    const int last = static_cast<int>(praise.textEffects.size()) - 1;
    EXPECT_FALSE(praise.textImage->gameObject().activeSelf());
    // Indexes past the end stay on the last image. With two images, last is 1 and the calls 0, 1,
    // 1, 2, 8 show images 0, 1, 1, 1, 1.
    for (int index : {0, 1, last, last + 1, last + 7}) {
        SCOPED_TRACE(index);
        praise.ShowTextEffect(index);
        EXPECT_TRUE(praise.textImage->gameObject().activeSelf());
        EXPECT_EQ(praise.textImage->sprite, praise.textEffects[std::min(index, last)]);
    }
    Seconds(1.5f);
    EXPECT_FALSE(praise.textImage->gameObject().activeSelf());  // the praise hides itself
}

// A second word found while the first praise still shows: the new praise plays its whole time, not
// what is left of the first one's.
TEST_F(EffectPoolsTest, EachPraiseRestartsItsAnimation) {
    TextShowEffect& praise = *TextShowEffect::Instance();
    engine::GameObject& image = praise.textImage->gameObject();
    praise.ShowTextEffect(0);
    Seconds(0.6f);
    praise.ShowTextEffect(1);
    // Now 1.2 s after the first praise but only 0.6 s after the second, so a timer left over from
    // the first would already have hidden the image.
    Seconds(0.6f);  // past the first praise's end
    EXPECT_TRUE(image.activeSelf());
    EXPECT_EQ(praise.textImage->sprite, praise.textEffects[1]);
    // 1.1 s after the second praise, its own time must have run out.
    Seconds(0.5f);
    EXPECT_FALSE(image.activeSelf());
}

TEST_F(EffectPoolsTest, SpriteManagerLooksUpBlocksAndWordImages) {
    AllowLog("Can't not Found");
    SpriteManager& sprites = *SpriteManager::Instance();
    ASSERT_EQ(sprites.blocksSelected.size(), 2u);
    EXPECT_EQ(sprites.GetBlock(false)->name, "hex_tile_normal");
    EXPECT_EQ(sprites.GetBlock(true)->name, "hex_tile_selected");

    // Replaces the list with known entries, so the lookups can be compared by address.
    sprites.wordsImage = {{"ELMA", nullptr, nullptr}, {"IŞIK", nullptr, nullptr}};
    EXPECT_EQ(sprites.GetWordsImage("elma"), &sprites.wordsImage[0]);
    // Matching ignores case beyond ASCII as well: the dotless ı has to meet I, and ş has to meet
    // Ş.
    EXPECT_EQ(sprites.GetWordsImage("ışık"), &sprites.wordsImage[1]);
    // An unknown word gives null and is logged in the spelling it was asked for.
    EXPECT_EQ(sprites.GetWordsImage("armut"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("armut Can't not Found ", engine::LogLevel::Error));
}
