/*
 * Shows and hides a screen by fade, by swipe or at once. Transition picks the kind, and the
 * matching Start function stops a run of the other kind, gets an animation, has Configure set it
 * up and plays it. The canvas group holds the visibility: it is switched on before any animation
 * and, for a hide, switched off when the animation finishes.
 */
#include "ui/ScreenObj.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "ui/MotionPreference.h"

namespace ScreenObjFrameWork {

engine::CanvasGroup* ScreenObj::CG() {
    if (engine::CanvasGroup* group = canvasGroup.get(); group && !group->pendingDestroy()) return group;
    engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup = group;
    return group;
}

void ScreenObj::Transition(TransitionInfo& info, bool back, bool immediate, bool show) {
    if (info.animate) {
        SetVisibility(true);
        // With less motion every transition is a short fade.
        const bool calm = MotionPreference::Reduced();
        float duration = immediate ? 0.0f : info.animationDuration;
        if (calm) duration = std::min(duration, MotionPreference::kLongestCalmFade);
        if (info.animationType == TransitionInfo::Type::Swipe && !calm) StartSwipeAnimation(info, show, back, duration);
        else StartFadeAnimation(info, show, duration);
        // An immediate hide switches the screen off here instead of waiting for the finish
        // callback.
        if (immediate && !show) SetVisibility(false);
    } else {
        SetVisibility(show);
    }
    // Fires as soon as the animation has been started, not when it ends.
    info.onTransition.Invoke();
}

void ScreenObj::SetVisibility(bool isVisible) {
    engine::CanvasGroup* group = CG();
    group->alpha = isVisible ? 1.0f : 0.0f;
    group->interactable = isVisible;
    group->blocksRaycasts = isVisible;
}

void ScreenObj::Configure(UIAnimation* anim, const TransitionInfo& info, bool show) {
    anim->style = info.animationStyle;
    anim->animationCurve = info.animationCurve;
    anim->startOnFirstFrame = true;
    if (show) {
        anim->OnAnimationFinished = nullptr;
    } else {
        // The screen may be destroyed before the animation ends, so the callback holds a Ref and
        // checks it.
        anim->OnAnimationFinished = [self = engine::Ref<ScreenObj>(this)](engine::GameObject*) {
            if (self) self->SetVisibility(false);
        };
    }
}

// A screen whose show and hide use different kinds must not be finished off by the other kind's run.
void ScreenObj::StopOtherKind(UIAnimation::Type kind) {
    UIAnimation* other = UIAnimation::GetAnimation(&gameObject(), kind);
    if (!other || other->isDestroyed) return;
    // Cleared before Stop, so that the callback of an interrupted hide cannot switch off a screen
    // that is being shown again.
    other->OnAnimationFinished = nullptr;
    other->Stop();
    // A swipe stopped halfway leaves the screen off centre, and a fade would not bring it back.
    if (kind == UIAnimation::Type::PositionX) RectT()->anchoredPosition.x = 0;
}

void ScreenObj::StartFadeAnimation(const TransitionInfo& info, bool show, float duration) {
    StopOtherKind(UIAnimation::Type::PositionX);
    CG();  // the fade must run on the screen's own group, which outlives the animation
    UIAnimation* anim = UIAnimation::Alpha(&gameObject(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
    if (!anim) return;
    Configure(anim, info, show);
    anim->Play();
}

void ScreenObj::StartSwipeAnimation(const TransitionInfo& info, bool show, bool back, float duration) {
    StopOtherKind(UIAnimation::Type::Alpha);
    const float w = RectT()->size().x;
    // For a width of 1080, going forward moves the new screen from 1080 to 0 and the old one from
    // 0 to -1080; going back mirrors both.
    float from = 0, to = 0;
    if (show) from = back ? -w : w;
    else to = back ? w : -w;
    UIAnimation* anim = UIAnimation::PositionX(RectT(), from, to, duration);
    if (!anim) return;
    Configure(anim, info, show);
    anim->Play();
}

}  // namespace ScreenObjFrameWork
