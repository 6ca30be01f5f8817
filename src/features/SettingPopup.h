#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "ui/SingletonComponent.h"

class ScreenNotice;
class Tutorial;

// The settings drawer that slides out of the gear: music, sound, level list, rate (and share), and the
// accessibility switches (high contrast, reduced motion, larger text). Not a
// popup of the popup manager; one instance serves every screen, with one set of buttons per screen.
// The arrays are parallel: entry i of each belongs to the same set.
class SettingPopup : public SingletonComponent<SettingPopup> {
public:
    ENGINE_COMPONENT(SettingPopup)

    std::string rateLink;
    std::array<engine::SpriteRef, 2> soundSprites;  // [0] sound off, [1] sound on
    std::array<engine::SpriteRef, 2> musicSprites;  // [0] music off, [1] music on
    std::vector<engine::Ref<engine::Image>> musicIcons;
    std::vector<engine::Ref<engine::Image>> soundIcons;
    float positionShow = 225;
    float positionHide = 690;
    std::vector<engine::Ref<engine::RectTransform>> buttonsSettingContainer;
    std::vector<engine::Ref<engine::RectTransform>> settingIcons;
    bool isOpenSetting = false;
    float slideDuration = 0.2f;
    engine::Ref<Tutorial> tutorial;     // replayed by "How to play"
    engine::Ref<ScreenNotice> notice;   // says what the rate button did


    // Icons from the profile and every set closed, at once.
    void Reload();
    void OnEventSettingClicked();
    void OnEventMusic();
    void OnEventSound();
    void OnEventChapter();
    void OnEventRate();
    void OnEventHowToPlay();
    // The back key: closes the drawer when it is open, and says whether it was.
    bool CloseIfOpen();
    // Open over the screen the player is on (its flag outlives a move to the level list).
    bool DrawerShowing() const;
    // The accessibility switches, kept with the player's other choices in the drawer.
    void OnEventHighContrast();
    void OnEventReducedMotion();
    void OnEventLargeText();

private:
    void FadeSet(engine::RectTransform& set, bool open);
    void SetMusicIcons(bool muted);
    void SetSoundIcons(bool muted);
};
