#include "ui/Popup.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "ui/MotionPreference.h"
#include "ui/UIAnimation.h"

namespace PopUpFrameWork {

void Popup::Show(const Data& inData, PopupClosed closed, Action actionCallBack) {
    callback = std::move(closed);
    if (isShowing) return;
    isShowing = true;
    gameObject().SetActive(true);
    AnimateIn();
    OnShowing(inData);
    OnShowing(actionCallBack);
}

void Popup::Hide(bool cancelled, const Data& outData) {
    if (!isShowing) return;
    isShowing = false;
    if (callback) {
        auto closed = callback;  // the callback may show this popup again and replace itself
        closed(cancelled, outData);
    }
    // Shown again from its own callback: the rest of this hide would undo that showing.
    if (isShowing) return;
    AnimateOut();
    OnHiding();
}

void Popup::HideWithAction(const std::string& action) { Hide(false, Data{std::any(action)}); }

bool Popup::OnBackKey() {
    if (canAndroidBackClosePopup) Hide(true, {});
    return true;
}

void Popup::OnHiding() {
    if (onHiding) onHiding(this);
}

// Each run sets its style, curve and callback: a show may be handed the fade-out still running.
void Popup::AnimateIn() {
    CG();  // our own group, so the fade does not add a temporary one
    // With less motion a zoom is a plain fade, and no fade runs long.
    const bool calm = MotionPreference::Reduced();
    const bool zoom = animType == AnimType::Zoom && !calm;
    const float duration = calm ? std::min(animDuration, MotionPreference::kLongestCalmFade) : animDuration;
    if (UIAnimation* alpha = UIAnimation::Alpha(&gameObject(), 0, 1, duration)) {
        alpha->style = zoom ? UIAnimation::Style::EaseOut : UIAnimation::Style::Linear;
        alpha->startOnFirstFrame = true;
        alpha->OnAnimationFinished = nullptr;
        alpha->Play();
    }
    engine::RectTransform* container = animContainer.get();
    if (!container) return;
    if (!zoom) {
        container->localScale = {1, 1, 1};
        return;
    }
    for (UIAnimation* scale : {UIAnimation::ScaleX(container, 0, 1, animDuration),
                               UIAnimation::ScaleY(container, 0, 1, animDuration)}) {
        if (!scale) continue;
        scale->style = UIAnimation::Style::Custom;
        scale->animationCurve = animCurve;
        scale->startOnFirstFrame = true;
        scale->OnAnimationFinished = nullptr;
        scale->Play();
    }
}

void Popup::AnimateOut() {
    const float duration =
        MotionPreference::Reduced() ? std::min(animDuration, MotionPreference::kLongestCalmFade) : animDuration;
    UIAnimation* alpha = UIAnimation::Alpha(&gameObject(), 1, 0, duration);
    if (!alpha) return;
    alpha->style = UIAnimation::Style::EaseOut;
    alpha->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    alpha->startOnFirstFrame = true;
    alpha->OnAnimationFinished = [self = engine::Ref<Popup>(this)](engine::GameObject* object) {
        if (object && (!self || !self->isShowing)) object->SetActive(false);
    };
    alpha->Play();
}

}  // namespace PopUpFrameWork
