/*
 * Passes play requests to the attached device and remembers which source last started each
 * channel, so a source can tell whether a channel still carries its own sound. With no device,
 * requests are only recorded.
 */
#include "engine/audio/AudioSystem.h"

#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr std::size_t kMaxRecorded = 4096;

struct State {
    AudioDevice* device = nullptr;
    std::unordered_map<int, int> owner;  // channel -> source id
    std::vector<AudioSystem::Played> played;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void AudioSystem::Attach(AudioDevice* device) {
    State& s = S();
    s.device = device;
    // Channel numbers belong to the previous device.
    s.owner.clear();
}

bool AudioSystem::deviceOpen() { return S().device != nullptr; }
const std::vector<AudioSystem::Played>& AudioSystem::played() { return S().played; }
void AudioSystem::ClearPlayed() { S().played.clear(); }

int AudioSystem::Play(int sourceId, const std::string& sourceName, const AudioClip& clip, bool loop, float volume,
                      bool muted, bool oneShot, float pitch) {
    State& s = S();
    if (!s.device) {
        // When full, the oldest record makes room.
        if (s.played.size() >= kMaxRecorded) s.played.erase(s.played.begin());
        s.played.push_back({sourceName, clip.name, oneShot, !muted, loop, clip.streamed, pitch});
        // A loop that gets -1 is started again by AudioSource::LateUpdate once a device is open.
        return -1;
    }
    const int ch = s.device->Play(clip, loop, volume, muted, pitch);
    // A reused channel gets its new owner here; entries outlive their sounds, so readers also ask
    // the device.
    if (ch >= 0) s.owner[ch] = sourceId;
    return ch;
}

void AudioSystem::Halt(int channel) {
    if (S().device && channel >= 0) S().device->Halt(channel);
}

bool AudioSystem::IsPlaying(int channel, int sourceId) {
    State& s = S();
    if (!s.device || channel < 0) return false;
    auto it = s.owner.find(channel);
    return it != s.owner.end() && it->second == sourceId && s.device->IsPlaying(channel);
}

void AudioSystem::ApplyVolume(int sourceId, float volume, bool muted) {
    State& s = S();
    if (!s.device) return;
    // One source may own several channels at once.
    for (auto& [ch, owner] : s.owner)
        if (owner == sourceId && s.device->IsPlaying(ch)) s.device->SetVolume(ch, volume, muted);
}

}  // namespace engine
