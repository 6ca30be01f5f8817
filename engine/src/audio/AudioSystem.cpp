#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr std::size_t kMaxRecorded = 4096;

struct State {
    bool open = false;
    bool sdlAudioInit = false;
    std::map<std::string, Mix_Chunk*> chunks;
    std::set<std::string> missing;
    int owner[kChannels] = {};
    std::vector<AudioSystem::Played> played;
};
State& S() {
    static State s;
    return s;
}

Mix_Chunk* Chunk(const std::string& path) {
    State& s = S();
    if (auto it = s.chunks.find(path); it != s.chunks.end()) return it->second;
    if (s.missing.count(path)) return nullptr;
    const auto file = Resources::PathOf(path);
    Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.string().c_str());
    if (!c) {
        s.missing.insert(path);
        Log::Error("[AudioSystem] Sound not found: " + path);
        return nullptr;
    }
    s.chunks[path] = c;
    return c;
}

int MixVolume(float volume, bool muted) {
    return muted ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

bool AudioSystem::Open() {
    State& s = S();
    if (s.open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("[AudioSystem] No audio device: ") + SDL_GetError());
            return false;
        }
        s.sdlAudioInit = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("[AudioSystem] No audio device: ") + Mix_GetError());
        if (s.sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudioInit = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    std::fill(std::begin(s.owner), std::end(s.owner), 0);
    s.open = true;
    return true;
}

void AudioSystem::Close() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    for (auto& [path, c] : s.chunks) Mix_FreeChunk(c);
    s.chunks.clear();
    s.missing.clear();
    Mix_CloseAudio();
    if (s.sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudioInit = false;
    s.open = false;
}

bool AudioSystem::deviceOpen() { return S().open; }
const std::vector<AudioSystem::Played>& AudioSystem::played() { return S().played; }
void AudioSystem::ClearPlayed() { S().played.clear(); }

int AudioSystem::Play(int sourceId, const std::string& sourceName, const AudioClip& clip, bool loop, float volume,
                      bool muted, bool oneShot) {
    State& s = S();
    if (!s.open) {
        if (s.played.size() >= kMaxRecorded) s.played.erase(s.played.begin());
        s.played.push_back({sourceName, clip.name, oneShot, !muted});
        return -1;
    }
    Mix_Chunk* chunk = Chunk(clip.path);
    if (!chunk) return -1;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;
    s.owner[ch] = sourceId;
    Mix_Volume(ch, MixVolume(volume, muted));
    return ch;
}

void AudioSystem::Halt(int channel) {
    if (S().open && channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
}

bool AudioSystem::IsPlaying(int channel, int sourceId) {
    State& s = S();
    return s.open && channel >= 0 && channel < kChannels && s.owner[channel] == sourceId && Mix_Playing(channel);
}

void AudioSystem::ApplyVolume(int sourceId, float volume, bool muted) {
    State& s = S();
    if (!s.open) return;
    const int v = MixVolume(volume, muted);
    for (int ch = 0; ch < kChannels; ++ch)
        if (s.owner[ch] == sourceId && Mix_Playing(ch) && Mix_Volume(ch, -1) != v) Mix_Volume(ch, v);
}

}  // namespace engine
