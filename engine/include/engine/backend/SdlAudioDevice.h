#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// SDL_mixer output. Open() attaches the device to the AudioSystem; destruction detaches it and
// releases the mixer. Null when there is no sound card (the AudioSystem then records instead).
// Effects are decoded whole into chunks; a streamed clip plays as the mixer's one music stream,
// read from its file as it sounds, on a channel number of its own past the effects' channels.
class SdlAudioDevice final : public AudioDevice {
public:
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Decodes these effects now: decoding one at its first play took a slow phone's frame.
    void Preload(const std::vector<std::string>& paths);
    int Play(const AudioClip& clip, bool loop, float volume, bool muted, float pitch) override;
    void Halt(int channel) override;
    bool IsPlaying(int channel) override;
    void SetVolume(int channel, float volume, bool muted) override;

private:
    explicit SdlAudioDevice(bool ownsSubsystem) : ownsSubsystem_(ownsSubsystem) {}
    Mix_Chunk* Chunk(const std::string& path);
    // The clip resampled to play `pitch` times faster; kept per clip and pitch.
    Mix_Chunk* PitchedChunk(const std::string& path, float pitch);
    Mix_Music* Music(const std::string& path);
    bool StillMissing(const std::string& path);
    int PlayStream(const AudioClip& clip, bool loop, float volume, bool muted);

    bool ownsSubsystem_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitched_;  // (path, pitch in thousandths)
    std::map<std::string, Mix_Music*> music_;
    std::set<std::string> missing_;
    std::uint64_t arrivals_ = 0;  // Resources::Arrivals() when missing_ was last trusted
};

}  // namespace engine
