#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// A sound card that remembers what it was asked to play.
class FakeDevice final : public AudioDevice {
public:
    struct Call {
        std::string path;
        bool loop, muted, streamed;
        float pitch;
    };
    std::vector<Call> calls;
    std::vector<bool> sounding;
    int Play(const AudioClip& clip, bool loop, float, bool muted, float pitch) override {
        calls.push_back({clip.path, loop, muted, clip.streamed, pitch});
        sounding.push_back(true);
        return static_cast<int>(sounding.size()) - 1;
    }
    void Halt(int channel) override { sounding.at(channel) = false; }
    bool IsPlaying(int channel) override { return sounding.at(channel); }
    void SetVolume(int, float, bool) override {}
};

class AudioSourceDeviceTest : public UiFixture {
protected:
    void TearDown() override {
        AudioSystem::Attach(nullptr);
        UiFixture::TearDown();
    }
    FakeDevice device;
};

// The game builds its music source, then sets the clip; the window opens the sound card after the
// scene is built. Both orders must end with the music sounding, once.
TEST_F(AudioSourceDeviceTest, APlayOnAwakeLoopSoundsWhateverComesFirst) {
    GameObject* obj = scene->CreateObject("MusicSource");
    auto* music = obj->AddComponent<AudioSource>();  // enabled here, with no clip yet
    music->playOnAwake = true;
    music->loop = true;
    music->clip = AudioClip::Stream("sounds/music.ogg");
    Frames(2);
    EXPECT_TRUE(music->isPlaying());  // recorded, as no device is open
    EXPECT_TRUE(device.calls.empty());

    AudioSystem::Attach(&device);
    Frames(3);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].path, "sounds/music.ogg");
    EXPECT_TRUE(device.calls[0].loop);
    EXPECT_TRUE(device.calls[0].streamed);
    EXPECT_TRUE(music->isPlaying());

    // Stopped on purpose, it stays stopped.
    music->Stop();
    Frames(2);
    EXPECT_EQ(device.calls.size(), 1u);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceDeviceTest, OneShotsReachTheDeviceWithTheirPitch) {
    AudioSystem::Attach(&device);
    auto* effects = scene->CreateObject("SoundSource")->AddComponent<AudioSource>();
    effects->PlayOneShot(AudioClip::FromPath("sounds/tile_select.wav"), 1.0f, 1.5f);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_FLOAT_EQ(device.calls[0].pitch, 1.5f);
    EXPECT_FALSE(device.calls[0].streamed);
    EXPECT_FALSE(device.calls[0].loop);
}

}  // namespace
