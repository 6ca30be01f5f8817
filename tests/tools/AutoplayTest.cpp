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
    Build(FixtureAssets());  // a catalogue of one level
    std::ostringstream out;
    EXPECT_EQ(RunAutoplay(*scene, 3, true, out), 0) << out.str();
    const std::string text = out.str();
    std::size_t lines = 0;
    for (std::size_t at = text.find("level 1 \"Three Layers\": won"); at != std::string::npos;
         at = text.find("level 1 \"Three Layers\": won", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << text;
    const auto summary = engine::OrderedJson::parse(text.substr(text.rfind('{')));
    EXPECT_EQ(summary["levels_played"], 3);
    EXPECT_EQ(summary["levels_won"], 3);
}

}  // namespace
