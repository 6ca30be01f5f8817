/*
 * Plays sound clips through SDL_mixer on a fixed set of channels. Open starts what is needed and
 * attaches the device to AudioSystem. Play loads a clip through a cache keyed by path and returns
 * the channel number that the other calls take, or -1.
 */
#include "engine/backend/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

int MixVolume(float volume, bool muted) {
    // Adding 0.5 makes the cast round to nearest: with a maximum of 128, 0.7 gives 89.6 + 0.5, so
    // 90.
    return muted ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
bool ValidChannel(int ch) { return ch >= 0 && ch < kChannels; }
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    bool ownsSubsystem = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("[AudioSystem] No audio device: ") + SDL_GetError());
            return nullptr;
        }
        ownsSubsystem = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("[AudioSystem] No audio device: ") + Mix_GetError());
        // Only a subsystem started here is shut down, since other code may be using one that was
        // already running.
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(ownsSubsystem));
    AudioSystem::Attach(device.get());
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Detached first, so AudioSystem no longer points at a device being torn down. Playback stops
    // before the chunks it reads are freed, and the mixer closes last.
    AudioSystem::Attach(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    // A path that failed once is not tried again, so it costs one load and one log entry.
    if (missing_.count(path)) return nullptr;
    const auto file = Resources::PathOf(path);
    Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.string().c_str());
    if (!c) {
        missing_.insert(path);
        Log::Error("[AudioSystem] Sound not found: " + path);
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

int SdlAudioDevice::Play(const AudioClip& clip, bool loop, float volume, bool muted) {
    Mix_Chunk* chunk = Chunk(clip.path);
    if (!chunk) return -1;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // The mixer gives -1 when no channel is free.
    if (!ValidChannel(ch)) return -1;
    Mix_Volume(ch, MixVolume(volume, muted));
    return ch;
}

void SdlAudioDevice::Halt(int channel) {
    if (ValidChannel(channel)) Mix_HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(int channel) { return ValidChannel(channel) && Mix_Playing(channel); }

void SdlAudioDevice::SetVolume(int channel, float volume, bool muted) {
    if (!ValidChannel(channel)) return;
    const int v = MixVolume(volume, muted);
    // A volume of -1 only asks for the current value.
    if (Mix_Volume(channel, -1) != v) Mix_Volume(channel, v);
}

}  // namespace engine
