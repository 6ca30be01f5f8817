/*
 * Checks text layout at two levels. The layout tests use a measurer with fixed letter sizes, so
 * line breaks, positions and chosen font sizes can be worked out by hand. The font test measures
 * through the shared FontCache instead, with the resource root pointed at a temporary folder. Root
 * and cache are global state, so the fixture changes them together and puts the root back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/FontCache.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

TextSettings Settings(std::string text, float size, TextAnchor align = TextAnchor::UpperLeft, bool wrap = true) {
    TextSettings s;
    s.text = std::move(text);
    s.fontSize = size;
    s.alignment = align;
    s.wrap = wrap;
    return s;
}

// Keeps only the text of the lines, so wrapping can be compared without regard to positions or
// widths.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& l : r.lines) out.push_back(l.text);
    return out;
}

TEST(UiTextLayoutTest, WrapsAtSpacesBreaksOnlyOverlongWordsAndCountsLetters) {
    FixedMeasurer m;  // 10 px letters at size 20, lines 20 tall
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Width is counted in letters, not UTF-8 bytes: "kedi köpek" has 11 bytes but must take 100
    // px. At 99 "köpek" moves down and shares the second line with "kuş", 9 letters or 90 px.
    const Case cases[] = {
        {"kedi köpek kuş", 100, {"kedi köpek", "kuş"}},  // "kedi köpek" is 10 letters: exactly fits
        {"kedi köpek kuş", 99, {"kedi", "köpek kuş"}},
        {"a\nb c", 100, {"a", "b c"}},
        {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        {"ab   cd", 40, {"ab", "cd"}},  // the spaces at the break go
        {"", 100, {""}},
    };
    for (const auto& c : cases) {
        const auto r = TextLayout::Layout(Settings(c.text, 20), c.width, 1000, m);
        EXPECT_EQ(Lines(r), c.lines) << c.text << " in " << c.width;
    }
    // Unwrapped, the 14 letters need 140 px against 50. The height of 1000 leaves width as the
    // sole reason for not fitting.
    const auto unwrapped = TextLayout::Layout(Settings("kedi köpek kuş", 20, TextAnchor::UpperLeft, false), 50, 1000, m);
    EXPECT_EQ(unwrapped.lines.size(), 1u);
    EXPECT_FALSE(unwrapped.fits);
    // The widest line decides: six letters give 60, while "ab" gives 20.
    EXPECT_EQ(TextLayout::PreferredWidth(Settings("ğüşiöç\nab", 20), m), 60);
}

TEST(UiTextLayoutTest, AlignmentPlacesLinesInTheBox) {
    FixedMeasurer m;
    struct Case {
        TextAnchor align;
        float x0, top0;
    };
    // Two lines "abcd" (40) and "ab" (20), 40 tall, in a 100 x 100 box.
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 30, 30},
                          {TextAnchor::LowerRight, 60, 60}};
    for (const auto& c : cases) {
        const auto r = TextLayout::Layout(Settings("abcd\nab", 20, c.align), 100, 100, m);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_FLOAT_EQ(r.lines[0].x, c.x0);
        EXPECT_FLOAT_EQ(r.lines[0].top, c.top0);
        EXPECT_FLOAT_EQ(r.lines[1].top, c.top0 + 20);
        // Each line is aligned by its own width, so the 20 px line starts at 40 or 80 where the 40
        // px one starts at 30 or 60.
        EXPECT_FLOAT_EQ(r.lines[1].x, c.align == TextAnchor::UpperLeft ? 0 : c.align == TextAnchor::MiddleCenter ? 40 : 80);
    }
}

TEST(UiTextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    FixedMeasurer m;
    // With best fit on, the size of 100 asked for here is the upper limit of the search and
    // minFontSize the lower one.
    TextSettings s = Settings("HARİKA", 100);
    s.bestFit = true;
    s.minFontSize = 10;
    s.wrap = false;
    // 6 letters of 0.5 em in 150 px: at most 50.
    EXPECT_EQ(TextLayout::Layout(s, 150, 200, m).fontSize, 50);
    // The height limits too: one line of 1 em in 37 px.
    EXPECT_EQ(TextLayout::Layout(s, 1000, 37, m).fontSize, 37);
    // Nothing fits: the minimum size, marked as not fitting.
    const auto tiny = TextLayout::Layout(s, 5, 5, m);
    // Even at 10 the word is 30 px wide and 10 tall, too big for 5 x 5.
    EXPECT_EQ(tiny.fontSize, 10);
    EXPECT_FALSE(tiny.fits);
    // Fits as asked: no shrinking.
    EXPECT_EQ(TextLayout::Layout(s, 1000, 1000, m).fontSize, 100);
    // With wrapping a size that would have to break a word is refused: "HARİKA GÜN" wraps to two lines
    // at 40 (120 wide), but at 41 "HARİKA" alone is 123 wide.
    s.text = "HARİKA GÜN";
    s.wrap = true;
    const auto wrapped = TextLayout::Layout(s, 120, 1000, m);
    // At 40 "HARİKA" takes 6 * 20 = 120 px, so a line that fills the width exactly counts as
    // fitting.
    EXPECT_EQ(wrapped.fontSize, 40);
    EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"HARİKA", "GÜN"}));
}

class UiTextFontTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("velmora-ui-fonts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "fonts");
        // On a machine without this font the folder stays empty, and the test skips itself if the
        // cache has no other font to use.
        for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
            if (std::filesystem::exists(f))
                std::filesystem::copy_file(f, dir / "fonts/main.ttf", std::filesystem::copy_options::overwrite_existing);
        oldRoot = Resources::Root();
        Resources::SetRoot(dir);
        // Must follow the change of root, so that no lookup is answered from what was cached under
        // the old one.
        FontCache::Instance().Clear();
    }
    void TearDown() override {
        // The root is restored and the cache emptied before the folder they used is deleted.
        Resources::SetRoot(oldRoot);
        FontCache::Instance().Clear();
        std::filesystem::remove_all(dir);
        UiFixture::TearDown();
    }
    std::filesystem::path dir, oldRoot;
};

TEST_F(UiTextFontTest, RealFontMeasuresProportionallyAndMissingFontsOnlyLogOnce) {
    AllowLog("Font not found");
    if (!FontCache::Instance().Available("")) GTEST_SKIP() << "no system font to measure with";
    FontCache& f = FontCache::Instance();
    EXPECT_GT(f.Width("", 40, false, "WWW"), f.Width("", 40, false, "iii"));
    // Twice the size should give twice the width; the 4 px allow for rounding in the font's
    // measurements.
    EXPECT_NEAR(f.Width("", 80, false, "Çalış"), 2 * f.Width("", 40, false, "Çalış"), 4);
    EXPECT_GT(f.LineHeight("", 40, false), 40);

    GameObject* g = Element("label", {0, 0}, {300, 200}, nullptr, false);
    auto* t = g->AddComponent<Text>();
    t->text = "GÜNAYDIN DÜNYA";
    t->fontSize = 120;
    t->bestFit = true;
    // No frame has run since the fields were set, so this call itself has to give a layout that
    // matches them.
    const auto& l = t->layout();
    EXPECT_LT(l.fontSize, 120);
    EXPECT_TRUE(l.fits);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 300.5f);

    // Earlier messages are dropped so that the count below covers just the two failed lookups.
    Log::Clear();
    EXPECT_EQ(f.Get("fonts/nothing.ttf", 20, false), nullptr);
    // Same path at another size: the error is reported once for the font, not once for each size.
    EXPECT_EQ(f.Get("fonts/nothing.ttf", 30, false), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_GT(f.Width("fonts/nothing.ttf", 20, false, "abc"), 0);  // still laid out
}

}  // namespace
