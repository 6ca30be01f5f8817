/*
 * Plays sounds and music through SDL_mixer and keeps the loaded files for as long as the device
 * lives. Open starts the mixer and attaches the device to AudioSystem; the destructor undoes both.
 * Play returns a channel number, or -1 when nothing starts, and Halt, IsPlaying and SetVolume take
 * that number back. Sounds use channels 0 to 31, and the number after them stands for the one
 * music stream. Both kinds share the set of missing paths, so a path that failed as a sound is
 * refused as music too until new files arrive.
 */
#include "engine/backend/SdlAudioDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr int kMusicChannel = kChannels;  // the mixer's music stream: one at a time

// The added 0.5 rounds to the nearest step of the mixer's 0 to 128 scale: 0.7 gives 89.6 + 0.5,
// stored as 90.
int MixVolume(float volume, bool muted) {
    return muted ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
bool ValidChannel(int ch) { return ch >= 0 && ch < kChannels; }
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    bool ownsSubsystem = false;
    // Audio that was already running belongs to other code, so neither a failed open nor the
    // destructor shuts it down.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("[AudioSystem] No audio device: ") + SDL_GetError());
            return nullptr;
        }
        ownsSubsystem = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("[AudioSystem] No audio device: ") + Mix_GetError());
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(ownsSubsystem));
    AudioSystem::Attach(device.get());
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Detached first, so that AudioSystem holds no device whose sounds are being freed. Playback
    // stops before the chunks and music go, and the mixer closes only after the last of them.
    AudioSystem::Attach(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [key, c] : pitched_) Mix_FreeChunk(c);
    for (auto& [path, m] : music_) Mix_FreeMusic(m);
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::StillMissing(const std::string& path) {
    // A sound may come after the game started (the page fetches the music after the first frame): a
    // looping source asks again each frame, and is answered once the file is there.
    if (arrivals_ != Resources::Arrivals()) {
        arrivals_ = Resources::Arrivals();
        // The count does not tell which file came, so every path gets one new try, and one new log
        // line if it fails again.
        missing_.clear();
    }
    return missing_.count(path) != 0;
}

void SdlAudioDevice::Preload(const std::vector<std::string>& paths) {
    // Only the cached entry matters here; a file that fails is logged and the rest still load.
    for (const std::string& path : paths) Chunk(path);
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (StillMissing(path)) return nullptr;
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

Mix_Chunk* SdlAudioDevice::PitchedChunk(const std::string& path, float pitch) {
    Mix_Chunk* base = Chunk(path);
    // Whole thousandths make a key that compares exactly: 1.0004 becomes 1000 and plays the base
    // chunk itself.
    const int milli = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 1000.0f));
    if (!base || milli == 1000) return base;
    const auto key = std::make_pair(path, milli);
    if (auto it = pitched_.find(key); it != pitched_.end()) return it->second;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Chunks hold the device's own format; only 16-bit samples are resampled, others keep their pitch.
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1) return base;
    const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
    // A frame holds one sample per channel, so 4000 bytes of 16-bit stereo are 1000 frames.
    const std::size_t inFrames = base->alen / (sizeof(Sint16) * static_cast<std::size_t>(channels));
    const double step = milli / 1000.0;
    // Reading faster leaves fewer frames: at pitch 2, 1000 frames become 500, which sound higher
    // and last half as long.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / step);
    if (inFrames < 2 || outFrames < 1) return base;
    const std::size_t bytes = outFrames * sizeof(Sint16) * static_cast<std::size_t>(channels);
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    if (!chunk || !out) {
        SDL_free(chunk);
        SDL_free(out);
        return base;
    }
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        // At pitch 1.5, output frame 3 reads position 4.5, halfway between input frames 4 and 5.
        // The limit of inFrames - 2 keeps frame i + 1 inside the input, and the cap on w then
        // holds the last frame.
        const auto i = std::min(static_cast<std::size_t>(at), inFrames - 2);
        const double w = std::min(at - static_cast<double>(i), 1.0);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i * channels + c], b = in[(i + 1) * channels + c];
            out[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * w));
        }
    }
    chunk->allocated = 1;  // Mix_FreeChunk releases the samples with the chunk
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = base->volume;
    // Kept until the destructor, because a channel may still be reading the samples.
    pitched_[key] = chunk;
    return chunk;
}

Mix_Music* SdlAudioDevice::Music(const std::string& path) {
    if (auto it = music_.find(path); it != music_.end()) return it->second;
    if (StillMissing(path)) return nullptr;
    const auto file = Resources::PathOf(path);
    Mix_Music* m = file.empty() ? nullptr : Mix_LoadMUS(file.string().c_str());
    if (!m) {
        missing_.insert(path);
        Log::Error("[AudioSystem] Sound not found: " + path);
        return nullptr;
    }
    music_[path] = m;
    return m;
}

int SdlAudioDevice::PlayStream(const AudioClip& clip, bool loop, float volume, bool muted) {
    Mix_Music* music = Music(clip.path);
    if (!music) return -1;
    // The mixer loops the stream itself, seeking back to the start with no gap between rounds.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::Warning(std::string("[AudioSystem] Cannot play ") + clip.path + ": " + Mix_GetError());
        return -1;
    }
    // Set on every start, since the music volume otherwise stays as the previous stream left it.
    Mix_VolumeMusic(MixVolume(volume, muted));
    return kMusicChannel;
}

int SdlAudioDevice::Play(const AudioClip& clip, bool loop, float volume, bool muted, float pitch) {
    // Streams are decoded by the mixer as they play, so the pitch has no effect on them.
    if (clip.streamed) return PlayStream(clip, loop, volume, muted);
    Mix_Chunk* chunk = PitchedChunk(clip.path, pitch);
    if (!chunk) return -1;
    // Takes a free channel, and the sound is dropped when all 32 are busy. The count here is of
    // repeats, so 0 plays once, where Mix_PlayMusic takes 1 for the same.
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (!ValidChannel(ch)) return -1;
    Mix_Volume(ch, MixVolume(volume, muted));
    return ch;
}

void SdlAudioDevice::Halt(int channel) {
    if (channel == kMusicChannel) Mix_HaltMusic();
    else if (ValidChannel(channel)) Mix_HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(int channel) {
    if (channel == kMusicChannel) return Mix_PlayingMusic() != 0;
    return ValidChannel(channel) && Mix_Playing(channel);
}

void SdlAudioDevice::SetVolume(int channel, float volume, bool muted) {
    if (channel == kMusicChannel) {
        const int v = MixVolume(volume, muted);
        // A volume of -1 asks for the current value without changing it.
        if (Mix_VolumeMusic(-1) != v) Mix_VolumeMusic(v);
        return;
    }
    if (!ValidChannel(channel)) return;
    const int v = MixVolume(volume, muted);
    if (Mix_Volume(channel, -1) != v) Mix_Volume(channel, v);
}

#ifdef __EMSCRIPTEN__
// Whether the music stream sounds, for the page's tests (the music arrives after the first frame).
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_web_music_playing() { return Mix_PlayingMusic(); }
#endif

}  // namespace engine
