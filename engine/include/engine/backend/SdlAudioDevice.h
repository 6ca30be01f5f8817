#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer output. Open() attaches the device to the AudioSystem; destruction detaches it and
// releases the mixer. Null when there is no sound card (the AudioSystem then records instead).
class SdlAudioDevice final : public AudioDevice {
public:
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Play(const AudioClip& clip, bool loop, float volume, bool muted) override;
    void Halt(int channel) override;
    bool IsPlaying(int channel) override;
    void SetVolume(int channel, float volume, bool muted) override;

private:
    explicit SdlAudioDevice(bool ownsSubsystem) : ownsSubsystem_(ownsSubsystem) {}
    Mix_Chunk* Chunk(const std::string& path);

    bool ownsSubsystem_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
};

}  // namespace engine
