/*
 * Plays named effect clips through one source and copies the profile's mute flags onto the
 * sources. The flags are copied, not watched, so MuteSource must be called again after the profile
 * changes.
 */
#include "economy/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "model/GameSession.h"

void SoundManager::Start() {
    MuteSource(false);
    MuteSource(true);
}

void SoundManager::SoundPlayOneShot(std::string_view nameSound, float pitch) {
    for (const auto& info : soundClipInfors) {
        if (info.id != nameSound) continue;
        // Effects play at the source's volume; clipVolume is authored but not applied.
        if (info.audioClip && soundSource) soundSource->PlayOneShot(info.audioClip, 1.0f, pitch);
        // The first entry with the id ends the search, even when it has no clip.
        return;
    }
}

float SoundManager::TileSelectPitch(int length) {
    // Length 1 gives step 0 and pitch 1.0; length 13 or more gives step 12 and pitch 2.0.
    const int step = std::clamp(length - 1, 0, 12);
    return std::pow(2.0f, static_cast<float>(step) / 12.0f);
}

void SoundManager::TileSelectSound(int length) { SoundPlayOneShot("tile_select", TileSelectPitch(length)); }

void SoundManager::ButtonClickedSound() { SoundPlayOneShot("Button"); }

void SoundManager::MuteSource(bool sound) {
    GameSession* model = session.get();
    if (!model) return;
    const DataInGame& data = model->Profile();
    if (sound) {
        if (soundSource) soundSource->mute = data.muteSound;
    } else if (musicSource) {
        musicSource->mute = data.muteMusic;
    }
}
