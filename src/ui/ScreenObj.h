#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Event.h"
#include "engine/ui/RectTransform.h"
#include "ui/MonoHandler.h"
#include "ui/UIAnimation.h"

namespace ScreenObjFrameWork {

// One full-screen view, shown and hidden by the screen manager. Screens of the game derive from it,
// prepare themselves in Show and Hide, and then call Transition as the base does.
class ScreenObj : public MonoHandler {
public:
    ENGINE_COMPONENT(ScreenObj)

    using OnTransitionEvent = engine::Event<>;

    struct TransitionInfo {
        enum class Type { Fade = 0, Swipe = 1 };
        bool animate = false;
        Type animationType = Type::Fade;
        float animationDuration = 0.3f;
        UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
        engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        OnTransitionEvent onTransition;
    };

    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    virtual void Initialize() {}
    virtual void Show(bool back, bool immediate) { Transition(showTransition, back, immediate, true); }
    virtual void Hide(bool back, bool immediate) { Transition(hideTransition, back, immediate, false); }

    const std::string& Id() const { return id; }
    engine::RectTransform* RectT() const { return &rectTransform(); }
    // Found on the screen's object, or added when missing.
    engine::CanvasGroup* CG();

    void Transition(TransitionInfo& info, bool back, bool immediate, bool show);
    void SetVisibility(bool isVisible);
    void StartFadeAnimation(const TransitionInfo& info, bool show, float duration);
    void StartSwipeAnimation(const TransitionInfo& info, bool show, bool back, float duration);

private:
    // A show may reuse the animation of a hide still running: every run sets its own style, curve
    // and finish callback, so nothing of the previous run survives.
    void Configure(UIAnimation* anim, const TransitionInfo& info, bool show);
    void StopOtherKind(UIAnimation::Type kind);
};

}  // namespace ScreenObjFrameWork
