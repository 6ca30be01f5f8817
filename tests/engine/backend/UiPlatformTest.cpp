/*
 * Covers the platform services that must work with no window or sound device: audio playback,
 * opening web addresses and the clipboard. Audio and address opening keep process-wide lists of
 * what they did; the tests clear such a list first, act, then compare its entries and size.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/Clipboard.h"
#include "engine/backend/UrlOpener.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiAudioTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        AudioSystem::ClearPlayed();
    }
};

TEST_F(UiAudioTest, HeadlessSourcesRecordWhatTheyPlayAndTheirMute) {
    // The checks below rely on playback being recorded without a device, so the test stops here if
    // one is open.
    ASSERT_FALSE(AudioSystem::deviceOpen());
    GameObject* sound = scene->CreateObject("soundSource");
    auto* effects = sound->AddComponent<AudioSource>();
    GameObject* music = scene->CreateObject("musicSource");
    auto* loop = music->AddComponent<AudioSource>();
    loop->clip = AudioClip::FromPath("sounds/music.ogg");
    loop->loop = true;

    const auto click = AudioClip::FromPath("sounds/button.wav");
    effects->PlayOneShot(click);
    effects->PlayOneShot(AudioClip::FromPath("sounds/word_wrong.wav"));  // the same frame: both sound
    // Mute is judged when a sound is played: the earlier entries stay audible, and the next one is
    // still recorded, but as inaudible.
    effects->mute = true;
    effects->PlayOneShot(click);
    loop->Play();
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->isPlaying());
    effects->PlayOneShot(nullptr);

    const auto& p = AudioSystem::played();
    // Three one-shots and one Play make four; the null clip leaves no entry.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].clip, "button");
    EXPECT_EQ(p[1].clip, "word_wrong");
    EXPECT_TRUE(p[1].audible);
    EXPECT_FALSE(p[2].audible);
    EXPECT_EQ(p[3].source, "musicSource");
    EXPECT_FALSE(p[3].oneShot);
    EXPECT_TRUE(p[3].audible);  // muting one source leaves the other alone
}

TEST(UiUrlOpenerTest, OnlyWebAddressesAreOpened) {
    UrlOpener::ClearOpened();
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched regardless of case, a host must follow it, and a space or line break
    // anywhere refuses the address.
    const Case cases[] = {
        {"https://example.org/velmora?ref=share", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--flag", false},
        {"ftp://example.org", false},
        {"example.org", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(UrlOpener::Open(c.url), c.allowed) << c.url;
    }
    // Matches the two allowed rows, so refused addresses leave no trace in the list.
    EXPECT_EQ(UrlOpener::opened().size(), 2u);
}

TEST(UiClipboardTest, KeepsTextWithoutAWindow) {
    Clipboard::SetText("Velmora: 12. bölümü geçtim! https://example.org");
    EXPECT_EQ(Clipboard::GetText(), "Velmora: 12. bölümü geçtim! https://example.org");
}

}  // namespace
