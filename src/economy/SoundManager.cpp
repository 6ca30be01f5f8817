#include "economy/SoundManager.h"

#include "model/GameSession.h"

void SoundManager::Start() {
    MuteSource(false);
    MuteSource(true);
}

void SoundManager::SoundPlayOneShot(std::string_view nameSound) {
    for (const auto& info : soundClipInfors) {
        if (info.id != nameSound) continue;
        // Effects play at the source's volume; clipVolume is authored but not applied.
        if (info.audioClip && soundSource) soundSource->PlayOneShot(info.audioClip);
        return;
    }
}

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
