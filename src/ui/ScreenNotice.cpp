#include "ui/ScreenNotice.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "ui/Timer.h"
#include "ui/UIAnimation.h"

void ScreenNotice::ShowNotice(const std::string& text, float seconds) {
    onAccept_ = nullptr;
    Show(text, seconds, false);
}

void ScreenNotice::ShowOffer(const std::string& text, const std::string& action, std::function<void()> onAccept,
                             float seconds) {
    onAccept_ = std::move(onAccept);
    if (offerLabel) offerLabel->text = action;
    Show(text, seconds, onAccept_ != nullptr);
}

void ScreenNotice::OnEventOffer() {
    std::function<void()> accept = std::move(onAccept_);
    onAccept_ = nullptr;
    ++showing_;  // the offer is taken: the notice goes now
    if (engine::CanvasGroup* g = group.get()) g->blocksRaycasts = g->interactable = false;
    gameObject().SetActive(false);
    if (accept) accept();
}

const std::string& ScreenNotice::text() const {
    static const std::string none;
    return label ? label->text : none;
}

void ScreenNotice::Show(const std::string& text, float seconds, bool offer) {
    if (label) {
        label->text = text;
        label->rectTransform().sizeDelta.x = offer ? labelWidthOffer : labelWidth;
        label->rectTransform().anchoredPosition.x = offer ? (labelWidthOffer - labelWidth) / 2 : 0;
    }
    if (engine::Button* b = offerButton.get()) b->gameObject().SetActive(offer);
    if (!baseKnown_) {
        baseKnown_ = true;
        baseY_ = rectTransform().anchoredPosition.y;
    }
    rectTransform().anchoredPosition.y = baseY_ + (offer ? offerLift : 0);
    // A passing line never takes a tap; an offer takes it on its button.
    if (engine::CanvasGroup* g = group.get()) g->blocksRaycasts = g->interactable = offer;
    gameObject().SetActive(true);
    const unsigned showing = ++showing_;
    if (UIAnimation* in = UIAnimation::Alpha(&gameObject(), 0, 1, fadeDuration)) {
        in->startOnFirstFrame = true;
        in->OnAnimationFinished = nullptr;
        in->Play();
    }
    Timer::Schedule(this, seconds, [this, showing] {
        if (showing != showing_) return;  // a newer notice owns the screen
        if (engine::CanvasGroup* g = group.get()) g->blocksRaycasts = g->interactable = false;
        onAccept_ = nullptr;
        if (UIAnimation* out = UIAnimation::Alpha(&gameObject(), 1, 0, fadeDuration)) {
            out->startOnFirstFrame = true;
            out->OnAnimationFinished = [this, showing](engine::GameObject* object) {
                if (showing == showing_ && object) object->SetActive(false);
            };
            out->Play();
        }
    });
}
