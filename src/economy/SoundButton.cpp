#include "economy/SoundButton.h"

#include "economy/SoundManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

void SoundButton::Awake() {
    // The button takes the press itself; the click sound rides on its press event.
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        engine::Ref<SoundButton> self(this);
        button->onPointerDown.AddListener([self](engine::PointerEventData&) {
            if (SoundButton* s = self.get(); s && s->isActiveAndEnabled()) s->OnPointerDown();
        });
    }
}

void SoundButton::OnPointerDown() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->ButtonClickedSound();
}
