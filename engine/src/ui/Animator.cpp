/*
 * Plays one clip at a time on the owning game object and fires the clip's timed events. Play
 * starts a clip at time 0, LateUpdate moves it on through Advance, and both pose the object with
 * Sample before FireEvents runs the events that were passed. current_ and time_ are the whole
 * playback state, and an empty current_ means nothing is playing. Event actions may start another
 * clip or destroy the animator, so current_ is compared with a local copy of the clip after events
 * have run.
 */
#include "engine/ui/Animator.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AnimationClipRef Animator::Find(std::string_view clipName) const {
    for (const auto& c : clips)
        if (c && c->name == clipName) return c;
    return nullptr;
}

bool Animator::Play(std::string_view clipName) {
    AnimationClipRef clip = Find(clipName);
    if (!clip) {
        Log::Warning("[Animator] No clip named '" + std::string(clipName) + "' on " + gameObject().name);
        return false;
    }
    Play(clip);
    return true;
}

void Animator::Play(const AnimationClipRef& clip) {
    if (!clip) return;
    current_ = clip;
    time_ = 0;
    Ref<Animator> self(this);
    clip->Sample(gameObject(), 0);
    // The window (-1, 0] lets events placed at exactly time 0 fire on start, since FireEvents
    // leaves out its lower bound.
    if (self && current_ == clip) FireEvents(-1, 0);
}

void Animator::Stop() { current_.reset(); }

bool Animator::IsPlaying(std::string_view clipName) const { return current_ && current_->name == clipName; }

// Poses the object at t without firing the events in between; the next Advance continues from t.
void Animator::SetTime(float t) {
    if (!current_) return;
    time_ = t;
    current_->Sample(gameObject(), t);
}

void Animator::OnEnable() {
    if (playOnEnable && !defaultClip.empty()) Play(defaultClip);
}

void Animator::OnDisable() { Stop(); }

void Animator::LateUpdate() { Advance((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed); }

// Fires events in the half-open window (from, to], so adjoining windows never fire one twice. The
// local clip keeps the event list alive if an action replaces current_.
void Animator::FireEvents(float from, float to) {
    AnimationClipRef clip = current_;
    Ref<Animator> self(this);
    for (const auto& e : clip->events) {
        if (e.time > from && e.time <= to && e.action) e.action(gameObject());
        if (!self || current_ != clip) return;  // the event destroyed us or started another clip
    }
}

void Animator::Advance(float dt) {
    // A zero or negative step does nothing, so a negative speed holds the clip instead of playing
    // it backwards.
    if (!current_ || dt <= 0) return;
    AnimationClipRef clip = current_;
    const float length = clip->duration();
    const float from = time_;
    time_ += dt;
    if (clip->loop && length > 0) {
        float cursor = from;
        // One long frame can cross several laps. With length 1, from 0.9 and dt 0.3, time_ becomes
        // 1.2: events in (0.9, 1] fire, then time_ drops to 0.2 and those in (-1, 0.2] fire.
        while (time_ > length) {
            FireEvents(cursor, length);
            if (current_ != clip) return;
            time_ -= length;
            cursor = -1;  // the new lap fires its events from the start again
        }
        clip->Sample(gameObject(), time_);
        FireEvents(cursor, time_);
        return;
    }
    const bool done = time_ >= length;
    // Clamping makes the last Sample show the exact end pose.
    if (done) time_ = length;
    Ref<Animator> self(this);
    clip->Sample(gameObject(), time_);
    FireEvents(from, time_);
    if (!self || current_ != clip || !done) return;
    // Cleared before the callback, so a listener sees nothing playing and can start the next clip
    // without it being reset here.
    current_.reset();
    onFinished.Invoke(clip->name);
}

}  // namespace engine
