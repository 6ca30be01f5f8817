#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

using namespace engine;

namespace {

long Count(const std::vector<std::string>& paths, const std::string& path) {
    return std::count(paths.begin(), paths.end(), path);
}

// The effects a device decodes before the first frame: each clip made from a path once, however
// often it is made, and never a streamed one (music is read as it plays).
TEST(AudioClipTest, EffectPathsNameEachEffectOnceAndNoStream) {
    AudioClip::FromPath("sounds/test_pop.wav");
    AudioClip::FromPath("sounds/test_pop.wav");
    AudioClip::FromPath("sounds/test_ding.wav");
    const auto music = AudioClip::Stream("sounds/test_music.ogg");
    EXPECT_TRUE(music->streamed);
    EXPECT_EQ(music->name, "test_music");
    const std::vector<std::string> paths = AudioClip::EffectPaths();
    EXPECT_EQ(Count(paths, "sounds/test_pop.wav"), 1);
    EXPECT_EQ(Count(paths, "sounds/test_ding.wav"), 1);
    EXPECT_EQ(Count(paths, "sounds/test_music.ogg"), 0);
}

}  // namespace
