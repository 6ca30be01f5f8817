/*
 * Plays the click on touch-down, or nothing without a sound manager.
 */
#include "economy/SoundButton.h"

#include "economy/SoundManager.h"

void SoundButton::OnPointerDown(engine::PointerEventData&) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->ButtonClickedSound();
}
