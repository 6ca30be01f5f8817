#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

struct SoundClipInfor {
    std::string id;
    engine::AudioClipRef audioClip;
    float clipVolume = 1.0f;  // kept from the authored data; effects play at the source's volume
};
