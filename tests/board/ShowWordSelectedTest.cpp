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

// A wrong try stays readable, red, for half a second (the shake moves it for the first 0.35 s), then
// fades; the banner's own colours come back once it is gone.
TEST_F(ShowWordSelectedTest, AWrongTryIsReadableInRedForHalfASecondThenClears) {
    banner().SetUp();
    Frames(1);
    const engine::Color plate = banner().plate->color, ink = banner().selectedWord->color;
    banner().Shake("PAT");
    banner().ShowWord("");  // the release's own fade-out waits for the try to end
    const struct {
        float at;  // seconds after the release
        bool readable, red;
    } moments[] = {{0.1f, true, true}, {0.4f, true, true}, {0.48f, true, true}, {0.7f, false, false}};
    float now = 0;
    for (const auto& m : moments) {
        Seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(banner().selectedWord->text, "PAT") << m.at;
        EXPECT_EQ(alpha() > 0.99f, m.readable) << m.at << " alpha " << alpha();
        EXPECT_EQ(banner().plate->color == banner().wrongPlateTint, m.red) << m.at;
        if (!m.red) {
            EXPECT_EQ(banner().plate->color, plate);
            EXPECT_EQ(banner().selectedWord->color, ink);
        }
    }
}

// The next drag does not wait for the try to end: its first letter replaces it at once, in the
// banner's own colours, and the try's fade no longer comes.
TEST_F(ShowWordSelectedTest, TheNextDragTakesOverAWrongTryAtOnce) {
    banner().SetUp();
    Frames(1);
    const engine::Color plate = banner().plate->color;
    banner().Shake("PAT");
    Seconds(0.15f);
    banner().ShowWord("C");
    EXPECT_EQ(banner().selectedWord->text, "C");
    EXPECT_EQ(banner().plate->color, plate);
    EXPECT_FALSE(banner().IsShaking());
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_EQ(banner().selectedWord->text, "C");
}
