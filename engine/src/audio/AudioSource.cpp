#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AudioSource::Play() {
    if (!clip) return;
    Stop();
    channel_ = AudioSystem::Play(instanceId(), gameObject().name, *clip, loop, volume, mute, false, 1.0f);
    playing_ = true;
}

void AudioSource::Stop() {
    // The device may have given the channel to another source since, so it is halted only while
    // this source still owns it.
    if (channel_ >= 0 && AudioSystem::IsPlaying(channel_, instanceId())) AudioSystem::Halt(channel_);
    channel_ = -1;
    playing_ = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale, float pitch) {
    if (!oneShot) return;
    AudioSystem::Play(instanceId(), gameObject().name, *oneShot, false, volume * volumeScale, mute, true, pitch);
}

bool AudioSource::isPlaying() const {
    if (!AudioSystem::deviceOpen()) return playing_ && loop;  // a single clip's end is unknown without a device
    return channel_ >= 0 && AudioSystem::IsPlaying(channel_, instanceId());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Start() {
    if (playOnAwake && clip && !playing_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    // A loop started before the device opened (the scene is built first) sounds nowhere: start it
    // again now that there is somewhere to sound.
    if (playing_ && loop && channel_ < 0 && AudioSystem::deviceOpen()) Play();
    AudioSystem::ApplyVolume(instanceId(), volume, mute);
}

}  // namespace engine
