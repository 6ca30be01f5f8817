#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "economy/SoundClipInfor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "ui/Link.h"
#include "ui/SingletonComponent.h"

class GameSession;

// Named one-shot effect sounds, the button click, and the player's mute settings.
class SoundManager : public SingletonComponent<SoundManager> {
public:
    ENGINE_COMPONENT(SoundManager)

    Link<GameSession> session;  // whose profile holds the mute settings
    std::vector<SoundClipInfor> soundClipInfors;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;

    // Exact, case-sensitive id; an unknown id plays nothing. Overlaps whatever is already playing.
    void SoundPlayOneShot(std::string_view nameSound, float pitch = 1.0f);
    // The tick of a tile joining a selection that is now `length` tiles long: a semitone higher per
    // tile, up to an octave above the first.
    void TileSelectSound(int length);
    static float TileSelectPitch(int length);
    void ButtonClickedSound();
    // true: the effect source follows muteSound; false: the music source follows muteMusic.
    void MuteSource(bool sound);

    void Start() override;
};
