#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/BoardTestScene.h"
#include "engine/core/Json.h"
#include "tools/Autoplay.h"

namespace {

class AutoplayTest : public BoardSceneFixture {};

// A soak longer than the catalogue goes on replaying the last level, as the game does after the last win.
TEST_F(AutoplayTest, PlaysOnPastTheEndOfTheCatalogue) {
    Build(FixtureAssets());  // a catalogue of two levels
    std::ostringstream out;
    EXPECT_EQ(RunAutoplay(*scene, 4, true, out), 0) << out.str();
    const std::string text = out.str();
    std::size_t lines = 0;
    for (std::size_t at = text.find("level 2 \"Prefixes\": won"); at != std::string::npos;
         at = text.find("level 2 \"Prefixes\": won", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << text;
    const auto summary = engine::OrderedJson::parse(text.substr(text.rfind('{')));
    EXPECT_EQ(summary["levels_played"], 4);
    EXPECT_EQ(summary["levels_won"], 4);
}

}  // namespace
