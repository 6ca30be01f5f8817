#pragma once
#include <string>
#include <vector>

namespace engine {

struct AudioClip;

// What a sound back end does for the AudioSystem; channels are the device's own numbers.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A channel now sounding the clip, or -1 when it cannot be played.
    virtual int Play(const AudioClip& clip, bool loop, float volume, bool muted, float pitch) = 0;
    virtual void Halt(int channel) = 0;
    virtual bool IsPlaying(int channel) = 0;
    virtual void SetVolume(int channel, float volume, bool muted) = 0;
};

// The sound output shared by every AudioSource. Without a device (headless, or no sound card)
// playing does nothing audible and is recorded instead, so tests can hear what was played.
class AudioSystem {
public:
    struct Played {
        std::string source;  // the source's object name
        std::string clip;
        bool oneShot;
        bool audible;  // not muted when played
        bool loop;
        bool streamed;
        float pitch;
    };

    // The back end attaches its device while it runs and detaches it (null) before it closes.
    static void Attach(AudioDevice* device);
    static bool deviceOpen();

    static const std::vector<Played>& played();
    static void ClearPlayed();

    // For AudioSource: starts a clip on a free channel, returns the channel or -1.
    static int Play(int sourceId, const std::string& sourceName, const AudioClip& clip, bool loop, float volume,
                    bool muted, bool oneShot, float pitch);
    static void Halt(int channel);
    static bool IsPlaying(int channel, int sourceId);
    // Applies the source's current volume and mute to every channel it is sounding on.
    static void ApplyVolume(int sourceId, float volume, bool muted);
};

}  // namespace engine
