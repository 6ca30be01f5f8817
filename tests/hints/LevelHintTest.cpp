#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Animator.h"
#include "hints/HintSceneFixture.h"
#include "hints/LevelHint.h"
#include "hints/WordHintTileManager.h"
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
    // Both lines are idle here, so the pool must return the first of them and stay at two lines
    // instead of creating a third.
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
    // The wide bounds only prove that the fade is under way, without fixing its curve or exact
    // frame.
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
    // The reset arrives while the fade started by Done is still running. If that fade outlived the
    // reuse, it would dim or switch off the line now showing the second clue.
    prefabs().ResetLevelHint();
    ASSERT_EQ(prefabs().RegisterLevelHint(), line);
    line->Setup("second");
    EXPECT_FLOAT_EQ(line->canvas->alpha, 1.0f);
    EXPECT_FALSE(line->lineDoneAnimation->activeSelf());
    // An undisturbed fade is over 0.75 s after Done and 0.5 s have passed, so one more second
    // would expose any leftover of it.
    Seconds(1.0f);
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(line->canvas->alpha, 1.0f);
}

// A layer has at most seven clues; they must stay inside the list's band, and a found clue's stroke
// must cross that clue, not a fixed stretch of the line.
TEST_F(LevelHintTest, SevenCluesFitTheBandAndTheStrokeSpansItsClue) {
    const char* clues[] = {"Short", "A somewhat longer clue for the word", "c", "d", "e", "f", "Last clue"};
    std::vector<LevelHint*> lines;
    for (const char* clue : clues) {
        lines.push_back(prefabs().RegisterLevelHint());
        lines.back()->Setup(clue);
    }
    Frames(1);
    const auto band = area.levelHints->rect().GetWorldCorners();  // bl, tl, tr, br
    for (LevelHint* line : lines) {
        const auto c = line->gameObject().rect().GetWorldCorners();
        EXPECT_GE(c[0].y, band[0].y - 1e-4f) << line->levelHintText->text;
        EXPECT_LE(c[1].y, band[1].y + 1e-4f) << line->levelHintText->text;
    }

    float strokeWidth[2];
    for (int i = 0; i < 2; ++i) {
        lines[i]->Done();
        // Measure before the fade ends, because the line then goes inactive.
        Seconds(0.35f);  // the stroke is drawn in full
        engine::GameObject* strike = lines[i]->lineDoneAnimation->Find("Strike");
        ASSERT_NE(strike, nullptr);
        const auto s = strike->rect().GetWorldCorners();
        const auto l = lines[i]->gameObject().rect().GetWorldCorners();
        EXPECT_NEAR((s[0].x + s[2].x) / 2, (l[0].x + l[2].x) / 2, 1e-3f);  // centred on the clue
        strokeWidth[i] = strike->rect().sizeDelta.x;
        // The stroke must overhang the text by less than 60 units: for a clue 200 wide, anything
        // between 200 and 260 passes.
        EXPECT_GT(strokeWidth[i], lines[i]->levelHintText->layout().width);
        EXPECT_LT(strokeWidth[i], lines[i]->levelHintText->layout().width + 60);
    }
    EXPECT_LT(strokeWidth[0], strokeWidth[1]);
}

// The panel keeps which line shows which word. Finding a word ticks off the lines of its entries not
// found yet, a word that stands twice in both places; the links go with the lines back to the pool, so
// a line reused for another word in a later level is not ticked off for the old one.
TEST_F(LevelHintTest, FindingAWordTicksOffTheLinesOfItsUnfoundEntries) {
    WordHintTileManager& hints = *area.hints;
    std::vector<WordData> words{Word("COW"), Word("PIG"), Word("COW"), Word("COW", 0, true)};
    std::vector<LevelHint*> lines;
    for (const WordData& w : words) {
        LevelHint* line = prefabs().RegisterLevelHint();
        line->Setup(w.word);
        hints.LinkClueLine(w, *line);
        lines.push_back(line);
    }
    hints.ClueFound("COW");
    const std::vector<bool> ticked{true, false, true, false};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]->lineDoneAnimation->activeSelf(), ticked[i]) << i;

    hints.Reset();
    EXPECT_TRUE(hints.clueLines.empty());
    LevelHint* reused = prefabs().RegisterLevelHint();
    reused->Setup("PIG");
    hints.ClueFound("PIG");
    EXPECT_FALSE(reused->lineDoneAnimation->activeSelf());
}
