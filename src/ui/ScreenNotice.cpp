/*
 * Fades a text in and, after a delay, fades it out and deactivates the object. Each showing takes
 * a number that its later callbacks compare with showing_, so those of a replaced notice do
 * nothing.
 */
#include "ui/ScreenNotice.h"

#include "engine/scene/GameObject.h"
#include "ui/Timer.h"
#include "ui/UIAnimation.h"

void ScreenNotice::ShowNotice(const std::string& text, float seconds) {
    if (label) label->text = text;
    gameObject().SetActive(true);
    const unsigned showing = ++showing_;
    if (UIAnimation* in = UIAnimation::Alpha(&gameObject(), 0, 1, fadeDuration)) {
        in->startOnFirstFrame = true;
        in->OnAnimationFinished = nullptr;
        in->Play();
    }
    // The delay includes the fade-in: by default the fade-out begins after 2 s and takes another
    // 0.2 s.
    Timer::Schedule(this, seconds, [this, showing] {
        if (showing != showing_) return;  // a newer notice owns the screen
        if (UIAnimation* out = UIAnimation::Alpha(&gameObject(), 1, 0, fadeDuration)) {
            out->startOnFirstFrame = true;
            out->OnAnimationFinished = [this, showing](engine::GameObject* object) {
                if (showing == showing_ && object) object->SetActive(false);
            };
            out->Play();
        }
    });
}
