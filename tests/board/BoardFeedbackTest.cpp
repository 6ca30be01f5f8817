#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardTestScene.h"
#include "board/ShowWordSelected.h"
#include "economy/SoundManager.h"
#include "engine/audio/AudioSystem.h"

namespace {

// Pitches of the tile ticks played since the last clear, in order.
std::vector<float> TileTicks() {
    std::vector<float> out;
    for (const auto& p : engine::AudioSystem::played())
        if (p.clip == "tile_select") out.push_back(p.pitch);
    return out;
}

}  // namespace

class BoardFeedback : public BoardSceneFixture {};

// Each tile joining the path ticks a semitone above the last; taking one back is silent, and the tile
// that joins again ticks at the pitch its place in the path has.
TEST_F(BoardFeedback, EveryTileAddedTicksOneSemitoneHigherAndNoneWhenTakenBack) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    const auto dolphins = TilesOf("DOLPHINS");
    ASSERT_EQ(dolphins.size(), 8u);
    engine::AudioSystem::ClearPlayed();

    Drag({dolphins[0], dolphins[1], dolphins[2], dolphins[3]}, false);
    const float semitone = std::pow(2.0f, 1.0f / 12.0f);
    const std::vector<float> four = TileTicks();
    ASSERT_EQ(four.size(), 4u);
    EXPECT_FLOAT_EQ(four[0], 1.0f);
    for (std::size_t i = 1; i < four.size(); ++i) EXPECT_NEAR(four[i] / four[i - 1], semitone, 1e-4f) << i;

    Events().InjectPointerMove(ScreenOf(dolphins[2]));  // back one tile
    Frames(1);
    ASSERT_EQ(board->wordHexaSelectedContainer.size(), 3u);
    EXPECT_EQ(TileTicks().size(), 4u);
    Events().InjectPointerMove(ScreenOf(dolphins[3]));
    Frames(1);
    ASSERT_EQ(TileTicks().size(), 5u);
    EXPECT_FLOAT_EQ(TileTicks().back(), four[3]);
    Events().InjectPointerUp(ScreenOf(dolphins[3]));
    Frames(1);
    EXPECT_EQ(TileTicks().size(), 5u);
}

TEST(TileSelectPitch, RisesASemitoneATileAndStopsAtTheOctave) {
    const struct {
        int length;
        float semitones;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {12, 11}, {13, 12}, {14, 12}, {40, 12}};
    for (const auto& c : cases)
        EXPECT_NEAR(SoundManager::TileSelectPitch(c.length), std::pow(2.0f, c.semitones / 12.0f), 1e-5f) << c.length;
}

// The music source is made before its clip is set, as the game builds it: it must still start, as a
// looping stream, and go on sounding across the menu and play.
TEST_F(BoardFeedback, TheMusicStartsAsALoopingStreamAndFollowsTheSwitch) {
    engine::AudioSystem::ClearPlayed();
    Build(FixtureAssets());
    Frames(2);
    int starts = 0;
    for (const auto& p : engine::AudioSystem::played()) {
        if (p.source != "MusicSource") continue;
        ++starts;
        EXPECT_EQ(p.clip, "music");
        EXPECT_TRUE(p.loop);
        EXPECT_TRUE(p.streamed);
        EXPECT_FALSE(p.oneShot);
        EXPECT_TRUE(p.audible);
    }
    EXPECT_EQ(starts, 1);
    SoundManager& sounds = *SoundManager::Instance();
    EXPECT_TRUE(sounds.musicSource->isPlaying());

    game->GetDataInGame().muteMusic = true;
    sounds.MuteSource(false);
    EXPECT_TRUE(sounds.musicSource->mute);
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_TRUE(sounds.musicSource->isPlaying());  // muted, not stopped: it comes back where it is
    game->GetDataInGame().muteMusic = false;
    sounds.MuteSource(false);
    EXPECT_FALSE(sounds.musicSource->mute);
}

// Released on letters that spell nothing left to find, the try shows in the banner as a wrong word;
// a single touched tile is no try, and a found word leaves nothing to reject.
TEST_F(BoardFeedback, AReleasedWrongTryShowsItsLettersAsWrong) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    ShowWordSelected* banner = game->wordBanner.get();
    ASSERT_TRUE(banner);
    const auto dolphins = TilesOf("DOLPHINS");
    Drag({dolphins[0], dolphins[1], dolphins[2]});
    EXPECT_TRUE(banner->IsShaking());
    EXPECT_EQ(banner->selectedWord->text, "DOL");
    Seconds(0.8f);
    EXPECT_FALSE(banner->IsShaking());

    Drag({dolphins[0]});
    EXPECT_FALSE(banner->IsShaking());
    Seconds(0.3f);
    const auto cat = TilesOf("CAT");
    Drag(cat);
    EXPECT_FALSE(banner->IsShaking());
}
