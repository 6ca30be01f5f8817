#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "hints/HintSceneFixture.h"
#include "hints/LevelHint.h"
#include "ui/PrefabContainer.h"

class LevelHintTest : public HintSceneFixture {
protected:
    PrefabContainer& prefabs() { return *PrefabContainer::Instance(); }
};

TEST_F(LevelHintTest, PoolHandsOutIdleLinesUnderTheList) {
    LevelHint* a = prefabs().RegisterLevelHint();
    LevelHint* b = prefabs().RegisterLevelHint();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->gameObject().parent(), area.levelHints);
    EXPECT_EQ(b->gameObject().GetSiblingIndex(), 1);

    prefabs().ResetLevelHint();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(prefabs().RegisterLevelHint(), a);
    EXPECT_EQ(prefabs().levelHints.size(), 2u);
}

TEST_F(LevelHintTest, DoneShowsTheMarkThenFadesAndFreesTheLine) {
    LevelHint* line = prefabs().RegisterLevelHint();
    line->Setup("Kırmızı bir meyve");
    EXPECT_EQ(line->levelHintText->text, "Kırmızı bir meyve");
    EXPECT_FALSE(line->lineDoneAnimation->activeSelf());
    Frames(1);

    line->Done();
    EXPECT_TRUE(line->lineDoneAnimation->activeSelf());
    auto* mark = line->lineDoneAnimation->GetComponent<engine::Animator>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsPlaying("LineDone"));  // activating the mark plays it
    Seconds(0.38f);
    EXPECT_FLOAT_EQ(line->canvas->alpha, 1.0f);
    Seconds(0.17f);  // 0.55 s: fading
    EXPECT_GT(line->canvas->alpha, 0.05f);
    EXPECT_LT(line->canvas->alpha, 0.95f);
    EXPECT_TRUE(line->gameObject().activeSelf());
    Seconds(0.2f);  // 0.75 s: gone, back in the pool
    EXPECT_FALSE(line->gameObject().activeSelf());
    EXPECT_EQ(prefabs().RegisterLevelHint(), line);
}

TEST_F(LevelHintTest, ALineReusedMidFadeStaysOpen) {
    LevelHint* line = prefabs().RegisterLevelHint();
    line->Setup("first");
    Frames(1);
    line->Done();
    Seconds(0.5f);  // fading
    prefabs().ResetLevelHint();
    ASSERT_EQ(prefabs().RegisterLevelHint(), line);
    line->Setup("second");
    EXPECT_FLOAT_EQ(line->canvas->alpha, 1.0f);
    EXPECT_FALSE(line->lineDoneAnimation->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(line->canvas->alpha, 1.0f);
}
