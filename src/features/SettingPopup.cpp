/*
 * Runs the settings drawer and the buttons in it. One flag, isOpenSetting, holds whether the
 * drawer is open; a tap on the gear flips it and moves the button sets to match, sliding them, or
 * fading them when motion is reduced. The mute settings live in the game controller's data, and
 * the icons are painted from there on Reload and after a change. Reload also puts the drawer back
 * to closed without any animation.
 */
#include "features/SettingPopup.h"

#include <cmath>

#include "economy/SoundManager.h"
#include "engine/backend/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "features/AccessibilitySettings.h"
#include "features/Tutorial.h"
#include "game/GameManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/MotionPreference.h"
#include "ui/ScreenNotice.h"
#include "ui/UIAnimation.h"
#include "text/Texts.h"

namespace {
GameManager* Game(engine::Scene& scene) { return scene.FindObjectOfType<GameManager>(); }
AccessibilitySettings* Accessibility() { return AccessibilitySettings::Instance(); }
}  // namespace

void SettingPopup::SetMusicIcons(bool muted) {
    // Sprite 0 is the muted look and sprite 1 the unmuted one; the sound icons use the same order.
    for (const auto& icon : musicIcons)
        if (icon) icon->sprite = musicSprites[muted ? 0 : 1];
}

void SettingPopup::SetSoundIcons(bool muted) {
    for (const auto& icon : soundIcons)
        if (icon) icon->sprite = soundSprites[muted ? 0 : 1];
}

void SettingPopup::Reload() {
    GameManager* game = Game(scene());
    // With no controller both settings count as not muted.
    const bool musicMuted = game && game->GetDataInGame().muteMusic;
    const bool soundMuted = game && game->GetDataInGame().muteSound;
    SetMusicIcons(musicMuted);
    SetSoundIcons(soundMuted);
    for (const auto& set : buttonsSettingContainer) {
        engine::RectTransform* rect = set.get();
        if (!rect) continue;
        // A slide or fade still running would carry the set back open after this.
        UIAnimation::DestroyAllAnimations(&rect->gameObject());
        rect->anchoredPosition.y = positionHide;
    }
    // Must agree with the positions set above: left true, the next tap would try to close a drawer
    // that is already shut.
    isOpenSetting = false;
}

void SettingPopup::OnEventSettingClicked() {
    // Flipped first, because the rest of the method reads the new value as its target. The method
    // is a plain toggle, so a caller that wants to close the drawer must first check that it is
    // open.
    isOpenSetting = !isOpenSetting;
    const bool calm = MotionPreference::Reduced();
    for (std::size_t i = 0; i < settingIcons.size(); ++i) {
        engine::RectTransform* gear = settingIcons[i].get();
        if (gear && !calm) {
            // A full turn from wherever it stands, every time.
            const float from = std::fmod(gear->localEulerAngles.z, 360.0f);
            // A gear standing at 725 degrees starts from 5 and turns to 365, so it ends at the
            // angle it started from.
            if (UIAnimation* turn = UIAnimation::RotationZ(gear, from, from + 360.0f, slideDuration)) {
                turn->style = UIAnimation::Style::Linear;
                turn->OnAnimationFinished = nullptr;
                turn->Play();
            }
        }
        // Gears and button sets are paired by index. With three gears and two sets, the third gear
        // turns alone; a set with no gear at its index is not moved.
        if (i >= buttonsSettingContainer.size()) continue;
        engine::RectTransform* set = buttonsSettingContainer[i].get();
        if (!set) continue;
        if (calm) {
            FadeSet(*set, isOpenSetting);
            continue;
        }
        if (UIAnimation* slide = UIAnimation::PositionY(set, isOpenSetting ? positionShow : positionHide, slideDuration)) {
            slide->style = UIAnimation::Style::Linear;
            slide->OnAnimationFinished = nullptr;
            slide->Play();
        }
    }
}

// The calm drawer: it fades in where it opens and fades out before it goes, without sliding.
void SettingPopup::FadeSet(engine::RectTransform& set, bool open) {
    // A slide still running would go on changing the height that this fade relies on.
    if (UIAnimation* slide = UIAnimation::GetAnimation(&set.gameObject(), UIAnimation::Type::PositionY)) slide->Stop();
    const float shown = positionShow, hidden = positionHide;
    // The finish callback runs later, so it holds a Ref it can test and copies of the values it
    // needs, not the reference passed in.
    engine::Ref<engine::RectTransform> rect(&set);
    // Opening moves the set into place before the fade, so that there is something to see. Closing
    // moves it away in the finish callback; moved now, it would vanish before it could fade.
    if (open) set.anchoredPosition.y = shown;
    UIAnimation* fade = UIAnimation::Alpha(&set.gameObject(), open ? 0.0f : 1.0f, open ? 1.0f : 0.0f,
                                           MotionPreference::kCalmFade);
    if (!fade) return;
    fade->startOnFirstFrame = true;
    fade->OnAnimationFinished = [rect, open, hidden](engine::GameObject*) {
        if (rect && !open) rect->anchoredPosition.y = hidden;
    };
    fade->Play();
}

void SettingPopup::OnEventMusic() {
    GameManager* game = Game(scene());
    if (!game) return;
    // A reference into the controller's own data, so the flip is already in place when the icons
    // are painted and SaveData runs.
    DataInGame& data = game->GetDataInGame();
    data.muteMusic = !data.muteMusic;
    SetMusicIcons(data.muteMusic);
    game->SaveData();
    // The argument is not the mute state: it is false here and true in the sound handler,
    // whichever way the setting was flipped.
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
        if (GameManager* game = Game(scene())) game->ShowHeaderInfor({Texts::Get("header.levels")});
    screens->Show("levels");
}

void SettingPopup::OnEventRate() {
    const bool opened = engine::UrlOpener::Open(rateLink);
    if (ScreenNotice* n = notice.get()) n->ShowNotice(opened ? Texts::Get("notice.rateOpened") : Texts::Get("notice.rateNotOpened"));
}

void SettingPopup::OnEventHowToPlay() {
    // The check matters because the call is a toggle: on a closed drawer it would open it just
    // before the tutorial replays.
    if (isOpenSetting) OnEventSettingClicked();
    if (Tutorial* t = tutorial.get()) t->Replay();
}

bool SettingPopup::DrawerShowing() const {
    if (!isOpenSetting) return false;
    // Left open on a screen that has gone (the level list opened from it): not what the player sees.
    auto* screens = ScreenObjFrameWork::ScreenObjManager::Exists() ? ScreenObjFrameWork::ScreenObjManager::Instance()
                                                                    : nullptr;
    // The flag alone does not decide: with it set, the drawer counts as showing on "menu" and
    // "game", but not on "levels".
    const std::string current = screens ? screens->CurrentScreenId() : std::string();
    return current == "menu" || current == "game";
}

// Returns true when it closed the drawer, so the caller can tell whether the request was used up
// here.
bool SettingPopup::CloseIfOpen() {
    if (!DrawerShowing()) return false;
    OnEventSettingClicked();
    return true;
}

// Passes the opposite of the current value, so repeated taps alternate; without the settings
// object the tap does nothing. The two handlers below work the same way.
void SettingPopup::OnEventHighContrast() {
    if (AccessibilitySettings* a = Accessibility()) a->SetHighContrast(!a->data.highContrast);
}

void SettingPopup::OnEventReducedMotion() {
    if (AccessibilitySettings* a = Accessibility()) a->SetReducedMotion(!a->data.reducedMotion);
}

void SettingPopup::OnEventLargeText() {
    if (AccessibilitySettings* a = Accessibility()) a->SetLargeText(!a->data.largeText);
}
