#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays clips: Play() the looping or single clip of the source (one at a time), PlayOneShot() any
// clip on top, overlapping whatever already sounds. `mute` silences everything the source plays,
// including what is already playing, without stopping it. A playOnAwake source starts when it is
// enabled, or at its first frame when its clip came after that.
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
    // `pitch` plays the clip faster and higher (2 = an octave up), or slower and lower.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f, float pitch = 1.0f);
    bool isPlaying() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    int channel_ = -1;
    bool playing_ = false;  // headless bookkeeping of Play/Stop
};

}  // namespace engine
