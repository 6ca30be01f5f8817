/*
 * Checks which effect sounds SoundManager plays, how the profile's mute flags reach its two
 * sources, and that a button with SoundButton makes the click sound. The audio system records what
 * was played, and Effects() turns that record into a list of names to compare. The manager takes
 * the mute flags when it first runs, so a test sets the profile before its first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/SoundButton.h"
#include "economy/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "hints/HintSceneFixture.h"

class SoundManagerTest : public HintSceneFixture {
protected:
    void SetUp() override {
        HintSceneFixture::SetUp();
        engine::AudioSystem::ClearPlayed();
    }
    SoundManager& sounds() { return *SoundManager::Instance(); }
    // Effect sounds as "clip" or "clip (muted)", in play order.
    static std::vector<std::string> Effects() {
        std::vector<std::string> out;
        // Keeps only the effect source, so the background music does not appear in the list.
        for (const auto& p : engine::AudioSystem::played())
            if (p.source == "SoundSource") out.push_back(p.clip + (p.audible ? "" : " (muted)"));
        return out;
    }
};

// Ids are case-sensitive: "Word_Correct" and the unknown id add nothing, while the other three
// calls are recorded in order.
TEST_F(SoundManagerTest, NamedSoundsOverlapAndUnknownOrMiscasedIdsAreSilent) {
    Frames(1);
    sounds().SoundPlayOneShot("word_correct");
    sounds().SoundPlayOneShot("gold_earn");
    sounds().SoundPlayOneShot("Word_Correct");
    sounds().SoundPlayOneShot("no_such_sound");
    sounds().ButtonClickedSound();
    EXPECT_EQ(Effects(), (std::vector<std::string>{"word_correct", "gold_earn", "button"}));
}

struct MuteCase {
    bool muteSound, muteMusic;
};
void PrintTo(const MuteCase& c, std::ostream* os) {
    *os << "muteSound=" << c.muteSound << " muteMusic=" << c.muteMusic;
}

class SoundMuteTest : public SoundManagerTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(SoundMuteTest, SourcesFollowTheProfileWhenTheManagerFirstRuns) {
    const MuteCase c = GetParam();
    // Set before the first frame, because that is when the manager applies the flags.
    game->GetDataInGame().muteSound = c.muteSound;
    game->GetDataInGame().muteMusic = c.muteMusic;
    Frames(1);
    EXPECT_EQ(sounds().musicSource->mute, c.muteMusic);
    // Muted music keeps playing silently instead of being stopped.
    EXPECT_TRUE(sounds().musicSource->isPlaying());
    sounds().SoundPlayOneShot("hint_used");
    sounds().ButtonClickedSound();
    const std::string muted = c.muteSound ? " (muted)" : "";
    // A muted sound is still recorded, but as not audible.
    EXPECT_EQ(Effects(), (std::vector<std::string>{"hint_used" + muted, "button" + muted}));

    // The settings switches flip the profile and re-apply one source.
    game->GetDataInGame().muteSound = !c.muteSound;
    // The argument picks the effect source. The music source has to keep its state, as checked
    // below.
    sounds().MuteSource(true);
    EXPECT_EQ(sounds().soundSource->mute, !c.muteSound);
    EXPECT_EQ(sounds().musicSource->mute, c.muteMusic);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SoundMuteTest,
                         ::testing::Values(MuteCase{true, false}, MuteCase{false, true}),
                         [](const auto& info) {
                             // The name depends on muteSound alone, which is enough for these two
                             // rows. Two rows with the same muteSound would get the same name, and
                             // googletest requires unique names.
                             return std::string(info.param.muteSound ? "SoundMuted" : "MusicMuted");
                         });

TEST_F(SoundManagerTest, AButtonWithSoundButtonClicksOnPress) {
    engine::GameObject* obj = canvas->CreateChild("PlayButton");
    obj->rect().sizeDelta = {300, 120};
    obj->AddComponent<engine::Image>();
    obj->AddComponent<SoundButton>();  // before the button: the click must not depend on the order
    obj->AddComponent<engine::Button>();
    Frames(1);
    auto& events = engine::EventSystem::Of(*scene);
    // Only a press is injected, with no release, so the sound has to come from the pointer going
    // down.
    events.InjectPointerDown(events.ScreenCenterOf(obj->rect()));
    Frames(1);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"button"}));
}
