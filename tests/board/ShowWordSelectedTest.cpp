#include <gtest/gtest.h>

#include "board/ShowWordSelected.h"
#include "hints/HintSceneFixture.h"

class ShowWordSelectedTest : public HintSceneFixture {
protected:
    ShowWordSelected& banner() { return *area.selected; }
    float alpha() { return banner().canvasGroup->alpha; }
};

TEST_F(ShowWordSelectedTest, TextChangesAtOnceAndTheBannerFades) {
    banner().SetUp();
    Frames(1);
    banner().ShowWord("K");
    EXPECT_EQ(banner().selectedWord->text, "K");
    Seconds(0.12f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    banner().ShowWord("KA");
    EXPECT_EQ(banner().selectedWord->text, "KA");
    Seconds(0.05f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);  // stays shown while letters are added

    banner().ShowWord("");
    EXPECT_EQ(banner().selectedWord->text, "");
    Seconds(0.05f);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    Seconds(0.07f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(ShowWordSelectedTest, ANewLevelStartsInvisibleEvenDuringAFadeIn) {
    Frames(1);
    banner().ShowWord("KALEM");
    Seconds(0.05f);
    area.banner->SetActive(false);
    banner().SetUp();
    EXPECT_TRUE(area.banner->activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_EQ(banner().selectedWord->text, "KALEM");  // not cleared, just invisible
}
