#pragma once
#include <string>
#include <vector>

namespace engine {

struct AudioClip;

// The audio device (SDL_mixer) shared by every AudioSource. Without a device (headless, or no sound
// card) playing does nothing audible and is recorded instead, so tests can hear what was played.
class AudioSystem {
public:
    struct Played {
        std::string source;  // the source's object name
        std::string clip;
        bool oneShot;
        bool audible;  // not muted when played
    };

    static bool Open();
    static void Close();
    static bool deviceOpen();

    static const std::vector<Played>& played();
    static void ClearPlayed();

    // For AudioSource: starts a clip on a free channel (or `channel` when given), returns the channel or -1.
    static int Play(int sourceId, const std::string& sourceName, const AudioClip& clip, bool loop, float volume,
                    bool muted, bool oneShot);
    static void Halt(int channel);
    static bool IsPlaying(int channel, int sourceId);
    // Applies the source's current volume and mute to every channel it is sounding on.
    static void ApplyVolume(int sourceId, float volume, bool muted);
};

}  // namespace engine
