/*
 * Moves one property of a scene object from a start value to an end value over time. A creator
 * finds or adds the component for an object and type and fills in its settings; Play then resolves
 * the target, reads the start value if asked, and begins the run now or after a delay. Update
 * advances the clock and writes through Apply, and Finish ends the run or loops by calling Play
 * again. PrepareTarget has to come before ReadCurrent and Apply, because it sets the weak target
 * references they go through.
 */
#include "ui/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "ui/Utilities.h"

using engine::GameObject;

namespace {
// In seconds: with a duration of 1, an elapsed time of 0.99995 already counts as the end.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

const char* UIAnimation::TypeToString(Type type) {
    switch (type) {
        case Type::PositionX: return "PositionX";
        case Type::PositionY: return "PositionY";
        case Type::ScaleX: return "ScaleX";
        case Type::ScaleY: return "ScaleY";
        case Type::RotationZ: return "RotationZ";
        case Type::Width: return "Width";
        case Type::Height: return "Height";
        case Type::Color: return "Color";
        case Type::Alpha: return "Alpha";
    }
    // Reached only by a number cast to Type that matches no enumerator.
    return "Unknown";
}

// ---- playing ----

void UIAnimation::Start() {
    if (playOnStart) Play();
}

void UIAnimation::Play() {
    // Without a target, Play returns before it touches the start value, the delay or the running
    // state.
    if (!PrepareTarget()) return;
    // The start is read here, not when a delay runs out: a property at 5 now and at 7 after the
    // delay still starts from 5.
    if (useCurrentFrom) {
        if (type == Type::Color) fromColor = graphic->color;
        else fromValue = ReadCurrent();
    }
    // Puts the start value on the object before any delay, so it shows while waiting. With a
    // duration of 0, Progress is already at its end, so this writes the end value.
    if (startOnFirstFrame) Apply(0);

    // A restart replaces a delayed start still waiting, so only the newest request begins.
    if (delayRoutine_) {
        StopRoutine(delayRoutine_);
        delayRoutine_ = {};
    }
    if (startDelay > 0) {
        // Holds a run already under way still during the wait; otherwise Update would keep writing
        // with the old clock.
        isPlaying = false;
        delayRoutine_ = StartRoutine(BeginAfter(startDelay));
    } else {
        Begin();
    }
}

void UIAnimation::Stop() {
    isPlaying = false;
    // A stopped animation must not come back to life when its delay runs out.
    if (delayRoutine_) {
        StopRoutine(delayRoutine_);
        delayRoutine_ = {};
    }
}

// Shared by immediate and delayed starts. It writes nothing itself; the first value of the run
// comes with the next Update.
void UIAnimation::Begin() {
    elapsedTime = 0;
    isPlaying = true;
}

engine::Routine UIAnimation::BeginAfter(float delay) {
    co_await engine::Wait(delay);
    // The wait is over, so the handle is dropped first; a later Play or Stop then has no finished
    // routine to stop.
    delayRoutine_ = {};
    Begin();
}

void UIAnimation::Update() {
    if (!isPlaying) return;
    elapsedTime += engine::Time::deltaTime();
    // Sixty float frame times of 1/60 s add up to a hair under 1 s; without the slack a run would end,
    // and a loop restart, one frame late. A run that ends lands exactly on its end value.
    if (elapsedTime + kTimeSlack >= duration) elapsedTime = std::max(elapsedTime, duration);
    // Written before Finish, so the end value is in place when the callback runs or a loop starts
    // again.
    Apply(elapsedTime);
    if (elapsedTime >= duration) {
        // Cleared before Finish, not after, because a loop sets it again through Play.
        isPlaying = false;
        Finish();
    }
}

// Only a run without a loop removes itself or calls the listener; the looping kinds go on until
// stopped or destroyed.
void UIAnimation::Finish() {
    switch (loopType) {
        case LoopType::None: {
            // Marked as destroyed before the callback, so a listener asking a creator for the same
            // type gets a fresh component, not this one. The callback and the object are still
            // read afterwards, which relies on Destroy not freeing the component at once.
            if (destroyOnFinish) DestroyAnimation();
            if (OnAnimationFinished) {
                // The listener may replace itself; call a copy.
                auto callback = OnAnimationFinished;
                callback(&gameObject());
            }
            break;
        }
        case LoopType::Repeat:
            // Play resolves the target again, so a colour loop whose graphic is gone ends with a
            // logged error.
            Play();
            break;
        case LoopType::Reverse:
            // From here on the stored ends are used, not the property's current value: a run from
            // 0 to 10 goes on as 10 to 0, then 0 to 10. Both pairs are swapped whatever the type,
            // as only the one that fits it is read.
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            break;
    }
}

// The isDestroyed mark hides the component from GetUIAnimation even while it is still attached. A
// canvas group goes with it only if this animation added it; one found on the object stays.
// Clearing the flag keeps a second call from destroying the group again.
void UIAnimation::DestroyAnimation() {
    isDestroyed = true;
    isPlaying = false;
    engine::Destroy(this);
    if (canvasGroupAdded) {
        if (auto* group = canvasGroup.get()) engine::Destroy(group);
        canvasGroupAdded = false;
    }
}

// ---- targets ----

bool UIAnimation::PrepareTarget() {
    // Finds what this type writes to and keeps it in the matching reference. Runs at every Play,
    // loops included, so a component replaced between runs is picked up.
    GameObject& object = gameObject();
    // Stays null when the target is found, else names the absent component for the log.
    const char* missing = nullptr;
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height:
            rectT = &object.rect();
            if (!rectT) missing = "RectTransform";
            break;
        case Type::Color:
            graphic = object.GetComponent<engine::Graphic>();
            if (!graphic) missing = "Graphic";
            break;
        case Type::Alpha: {
            // Keep a group we added on an earlier run, so a loop does not lose track of it.
            engine::CanvasGroup* group = canvasGroup.get();
            // The kept group is given up when it is gone, sits on another object or is about to be
            // destroyed, since a fade written to it would be lost.
            if (!group || &group->gameObject() != &object || group->pendingDestroy()) {
                group = object.GetComponent<engine::CanvasGroup>();
                // A group found on the object is not ours, so DestroyAnimation must leave it
                // alone.
                canvasGroupAdded = false;
                if (!group) {
                    group = object.AddComponent<engine::CanvasGroup>();
                    // Set only on a group added here; one already on the object keeps its own
                    // raycast setting.
                    group->blocksRaycasts = false;
                    canvasGroupAdded = true;
                }
            }
            canvasGroup = group;
            if (!canvasGroup) missing = "CanvasGroup";
            break;
        }
        // Scale and rotation are written straight through the object's rect, so there is no
        // reference to prepare.
        case Type::ScaleX:
        case Type::ScaleY:
        case Type::RotationZ:
            break;
    }
    if (missing) {
        engine::Log::Error(std::string("[UIAnimation] Cannot play ") + TypeToString(type) + " animation on '" +
                           object.name + "': missing " + missing + ".");
        return false;
    }
    return true;
}

// Gives Play its start value. Colour does not fit a float, so Play reads it from the graphic
// itself and the Color case here falls through to 0.
float UIAnimation::ReadCurrent() const {
    const engine::RectTransform& t = gameObject().rect();
    switch (type) {
        case Type::PositionX: return rectT ? rectT->anchoredPosition.x : 0;
        case Type::PositionY: return rectT ? rectT->anchoredPosition.y : 0;
        case Type::ScaleX: return t.localScale.x;
        case Type::ScaleY: return t.localScale.y;
        case Type::RotationZ: return t.localEulerAngles.z;
        case Type::Width: return rectT ? rectT->sizeDelta.x : 0;
        case Type::Height: return rectT ? rectT->sizeDelta.y : 0;
        case Type::Alpha: return canvasGroup ? canvasGroup->alpha : 1;
        case Type::Color: break;
    }
    return 0;
}

// Time past the end is held at the end, and a duration of 0 or less counts as finished, which
// avoids dividing by zero. At 0.5 s of 2 s, p is 0.25: linear gives 0.25, ease-in about 0.016 and
// ease-out about 0.578.
float UIAnimation::Progress(float time) const {
    const float p = duration > 0 ? std::min(time, duration) / duration : 1.0f;
    switch (style) {
        case Style::Linear: return p;
        case Style::EaseIn: return Utilities::EaseIn(p);
        case Style::EaseOut: return Utilities::EaseOut(p);
        case Style::Custom: return animationCurve.Evaluate(p);
    }
    return p;
}

// From 10 to 20 at a progress of 0.25 gives 12.5; from 20 to 10 it gives 17.5. Nothing is clamped
// here, so a custom curve that leaves the range 0 to 1 overshoots the ends.
float UIAnimation::ValueAt(float time) const { return fromValue + (toValue - fromValue) * Progress(time); }

engine::Color UIAnimation::ColorAt(float time) const { return engine::Color::Lerp(fromColor, toColor, Progress(time)); }

// Writes a single axis or channel and leaves the others as they are, so PositionX and PositionY
// animations can run on one object together.
void UIAnimation::Apply(float time) {
    // Targets are weak: one destroyed under a running animation is simply no longer written.
    if (type == Type::Color) {
        if (auto* g = graphic.get()) g->color = ColorAt(time);
        return;
    }
    const float v = ValueAt(time);
    engine::RectTransform& t = gameObject().rect();
    switch (type) {
        case Type::PositionX: if (rectT) rectT->anchoredPosition.x = v; break;
        case Type::PositionY: if (rectT) rectT->anchoredPosition.y = v; break;
        case Type::ScaleX: t.localScale.x = v; break;
        case Type::ScaleY: t.localScale.y = v; break;
        case Type::RotationZ: t.localEulerAngles.z = v; break;
        case Type::Width: if (rectT) rectT->sizeDelta.x = v; break;
        case Type::Height: if (rectT) rectT->sizeDelta.y = v; break;
        case Type::Alpha: if (auto* g = canvasGroup.get()) g->alpha = v; break;
        case Type::Color: break;
    }
}

// ---- creators ----

namespace {
// Logs and returns null in the creators' own return type, so each can bail out in one statement.
// Callers that may pass null must check the result before calling Play.
UIAnimation* NoTarget(const char* creator) {
    engine::Log::Error(std::string("[UIAnimation] ") + creator + " called without a target.");
    return nullptr;
}
}  // namespace

// Defines both overloads of a creator. Name serves as the method, as the Type enumerator and, as
// text, in the log, so the three must match. The overload without a start passes 0, which
// CreateAnimation ignores.
#define VELMORA_RECT_CREATORS(Name)                                                                       \
    UIAnimation* UIAnimation::Name(engine::RectTransform* rect, float to, float duration) {              \
        if (!rect) return NoTarget(#Name);                                                                \
        return CreateAnimation(Type::Name, &rect->gameObject(), true, 0, to, duration);                  \
    }                                                                                                     \
    UIAnimation* UIAnimation::Name(engine::RectTransform* rect, float from, float to, float duration) {  \
        if (!rect) return NoTarget(#Name);                                                                \
        return CreateAnimation(Type::Name, &rect->gameObject(), false, from, to, duration);              \
    }

VELMORA_RECT_CREATORS(PositionX)
VELMORA_RECT_CREATORS(PositionY)
VELMORA_RECT_CREATORS(ScaleX)
VELMORA_RECT_CREATORS(ScaleY)
VELMORA_RECT_CREATORS(RotationZ)
VELMORA_RECT_CREATORS(Width)
VELMORA_RECT_CREATORS(Height)
#undef VELMORA_RECT_CREATORS

UIAnimation* UIAnimation::Alpha(GameObject* object, float to, float duration) {
    // Takes any object, not a canvas group, because PrepareTarget adds the group when there is
    // none.
    if (!object) return NoTarget("Alpha");
    return CreateAnimation(Type::Alpha, object, true, 0, to, duration);
}

UIAnimation* UIAnimation::Alpha(GameObject* object, float from, float to, float duration) {
    if (!object) return NoTarget("Alpha");
    return CreateAnimation(Type::Alpha, object, false, from, to, duration);
}

UIAnimation* UIAnimation::Color(engine::Graphic* target, engine::Color to, float duration) {
    if (!target) return NoTarget("Color");
    // Only the graphic's object is passed on; PrepareTarget looks the graphic up on it again.
    // White is a filler that is not stored, as the start is read at Play.
    return CreateColorAnimation(&target->gameObject(), true, engine::Color::White(), to, duration);
}

UIAnimation* UIAnimation::Color(engine::Graphic* target, engine::Color from, engine::Color to, float duration) {
    if (!target) return NoTarget("Color");
    return CreateColorAnimation(&target->gameObject(), false, from, to, duration);
}

// Sets only what is given here and marks the animation to remove itself when done. A reused one
// keeps its style, loop, delay and callback, so callers should set those they depend on.
UIAnimation* UIAnimation::CreateUIAnimation(GameObject* object, Type type, float duration, bool useCurrentFrom) {
    UIAnimation* anim = GetUIAnimation(object, type);
    if (!anim) return nullptr;
    anim->duration = duration;
    anim->destroyOnFinish = true;
    anim->useCurrentFrom = useCurrentFrom;
    return anim;
}

// Does not start anything: on a reused animation still running, the new end value takes effect at
// once, but the clock restarts only with Play.
UIAnimation* UIAnimation::CreateAnimation(Type type, GameObject* object, bool useCurrentFrom, float from, float to,
                                          float duration) {
    UIAnimation* anim = CreateUIAnimation(object, type, duration, useCurrentFrom);
    if (!anim) return nullptr;
    if (!useCurrentFrom) anim->fromValue = from;
    anim->toValue = to;
    return anim;
}

UIAnimation* UIAnimation::CreateColorAnimation(GameObject* object, bool useCurrentFrom, engine::Color from,
                                               engine::Color to, float duration) {
    UIAnimation* anim = CreateUIAnimation(object, Type::Color, duration, useCurrentFrom);
    if (!anim) return nullptr;
    if (!useCurrentFrom) anim->fromColor = from;
    anim->toColor = to;
    return anim;
}

// An animation authored on the object is reused too if its type matches. One marked as destroyed
// is passed over, since it may still be listed among the components.
UIAnimation* UIAnimation::GetUIAnimation(GameObject* object, Type type) {
    if (!object) return NoTarget("GetUIAnimation");
    for (UIAnimation* a : object->GetComponents<UIAnimation>())
        if (!a->isDestroyed && a->type == type) return a;
    UIAnimation* anim = object->AddComponent<UIAnimation>();
    anim->type = type;
    return anim;
}

// ---- by object ----

void UIAnimation::DestroyAllAnimations(GameObject* object) {
    if (!object) return;
    for (UIAnimation* a : object->GetComponents<UIAnimation>()) {
        // Stop comes first because it also cancels a waiting delay, which DestroyAnimation does
        // not.
        a->Stop();
        a->DestroyAnimation();
    }
}

// A pure lookup: null when there is no match, where GetUIAnimation would add a component.
UIAnimation* UIAnimation::GetAnimation(GameObject* object, Type type) {
    if (!object) return nullptr;
    for (UIAnimation* a : object->GetComponents<UIAnimation>())
        if (a->type == type) return a;
    return nullptr;
}

// A null object gives an empty list, so PlayAllById and StopAllById then do nothing.
std::vector<UIAnimation*> UIAnimation::GetAnimationsById(GameObject* object, const std::string& id) {
    std::vector<UIAnimation*> out;
    if (!object) return out;
    for (UIAnimation* a : object->GetComponents<UIAnimation>())
        if (a->id == id) out.push_back(a);
    return out;
}

void UIAnimation::PlayAllById(GameObject* object, const std::string& id) {
    for (UIAnimation* a : GetAnimationsById(object, id)) a->Play();
}

void UIAnimation::StopAllById(GameObject* object, const std::string& id) {
    for (UIAnimation* a : GetAnimationsById(object, id)) a->Stop();
}

// Holds a weak reference because the rect can be destroyed during the wait, hence the second check
// after it.
engine::Routine UIAnimation::ScaleAnimation(engine::Ref<engine::RectTransform> rect, float scale) {
    if (!rect) co_return;
    ScaleX(rect.get(), scale, 0.3f)->Play();
    ScaleY(rect.get(), scale, 0.3f)->Play();
    // Must match the duration of the two growing runs, or the shrink would cut them short or leave
    // a pause.
    co_await engine::Wait(0.3);
    if (!rect) co_return;
    // No start is given, so the shrink begins at whatever scale has been reached. It settles at 1,
    // so the pulse suits a rect that rests at that scale.
    ScaleX(rect.get(), 1.0f, 0.3f)->Play();
    ScaleY(rect.get(), 1.0f, 0.3f)->Play();
}
