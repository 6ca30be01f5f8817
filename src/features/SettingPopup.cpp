#include "features/SettingPopup.h"

#include <cmath>

#include "economy/SoundManager.h"
#include "engine/backend/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/UIAnimation.h"

namespace {
GameManager* Game(engine::Scene& scene) { return scene.FindObjectOfType<GameManager>(); }
}  // namespace

void SettingPopup::SetMusicIcons(bool muted) {
    for (const auto& icon : musicIcons)
        if (icon) icon->sprite = musicSprites[muted ? 0 : 1];
}

void SettingPopup::SetSoundIcons(bool muted) {
    for (const auto& icon : soundIcons)
        if (icon) icon->sprite = soundSprites[muted ? 0 : 1];
}

void SettingPopup::Reload() {
    GameManager* game = Game(scene());
    const bool musicMuted = game && game->GetDataInGame().muteMusic;
    const bool soundMuted = game && game->GetDataInGame().muteSound;
    SetMusicIcons(musicMuted);
    SetSoundIcons(soundMuted);
    for (const auto& set : buttonsSettingContainer) {
        engine::RectTransform* rect = set.get();
        if (!rect) continue;
        // A slide still running would carry the set back open after this.
        if (UIAnimation* slide = UIAnimation::GetAnimation(&rect->gameObject(), UIAnimation::Type::PositionY))
            slide->Stop();
        rect->anchoredPosition.y = positionHide;
    }
    isOpenSetting = false;
}

void SettingPopup::OnEventSettingClicked() {
    isOpenSetting = !isOpenSetting;
    for (std::size_t i = 0; i < settingIcons.size(); ++i) {
        if (engine::RectTransform* gear = settingIcons[i].get()) {
            // A full turn from wherever it stands, every time.
            const float from = std::fmod(gear->localEulerAngles.z, 360.0f);
            if (UIAnimation* turn = UIAnimation::RotationZ(gear, from, from + 360.0f, slideDuration)) {
                turn->style = UIAnimation::Style::Linear;
                turn->OnAnimationFinished = nullptr;
                turn->Play();
            }
        }
        if (i >= buttonsSettingContainer.size()) continue;
        if (engine::RectTransform* set = buttonsSettingContainer[i].get()) {
            if (UIAnimation* slide =
                    UIAnimation::PositionY(set, isOpenSetting ? positionShow : positionHide, slideDuration)) {
                slide->style = UIAnimation::Style::Linear;
                slide->OnAnimationFinished = nullptr;
                slide->Play();
            }
        }
    }
}

void SettingPopup::OnEventMusic() {
    GameManager* game = Game(scene());
    if (!game) return;
    DataInGame& data = game->GetDataInGame();
    data.muteMusic = !data.muteMusic;
    SetMusicIcons(data.muteMusic);
    game->SaveData();
    if (SoundManager::Exists()) SoundManager::Instance()->MuteSource(false);
}

void SettingPopup::OnEventSound() {
    GameManager* game = Game(scene());
    if (!game) return;
    DataInGame& data = game->GetDataInGame();
    data.muteSound = !data.muteSound;
    SetSoundIcons(data.muteSound);
    game->SaveData();
    if (SoundManager::Exists()) SoundManager::Instance()->MuteSource(true);
}

void SettingPopup::OnEventChapter() {
    auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance();
    if (!screens) return;
    // The list's own show hook replaces the header; without the list there is nothing to announce.
    if (screens->FindScreen("levels"))
        if (GameManager* game = Game(scene())) game->ShowHeaderInfor({"levels"});
    screens->Show("levels");
}

void SettingPopup::OnEventRate() { engine::UrlOpener::Open(rateLink); }
