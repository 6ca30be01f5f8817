/*
 * Plays effects by id and copies the profile's mute flags onto the two sources. Start applies both
 * flags once; after a later change, MuteSource must be called again for the source to follow.
 */
#include "economy/SoundManager.h"

#include "game/GameManager.h"

void SoundManager::Start() {
    MuteSource(false);
    MuteSource(true);
}

void SoundManager::SoundPlayOneShot(std::string_view nameSound) {
    for (const auto& info : soundClipInfors) {
        if (info.id != nameSound) continue;
        // Effects play at the source's volume; clipVolume is authored but not applied.
        if (info.audioClip && soundSource) soundSource->PlayOneShot(info.audioClip);
        // The first matching id ends the search, even when its clip is unset.
        return;
    }
}

void SoundManager::ButtonClickedSound() { SoundPlayOneShot("Button"); }

void SoundManager::MuteSource(bool sound) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const DataInGame& data = game->GetDataInGame();
    if (sound) {
        if (soundSource) soundSource->mute = data.muteSound;
    } else if (musicSource) {
        musicSource->mute = data.muteMusic;
    }
}
