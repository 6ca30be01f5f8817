#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays clips: Play() the looping or single clip of the source (one at a time), PlayOneShot() any
// clip on top, overlapping whatever already sounds. `mute` silences everything the source plays,
// including what is already playing, without stopping it.
class AudioSource : public Component {
public:
    ENGINE_COMPONENT(AudioSource)
    AudioClipRef clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    int channel_ = -1;
    bool playing_ = false;  // headless bookkeeping of Play/Stop
};

}  // namespace engine
