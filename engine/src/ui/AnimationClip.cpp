/*
 * Stores tracks and timed events, and writes the tracks' curve values at a given time onto an
 * object and the objects its paths name. Add and On return the clip, so calls can be chained.
 * Sample applies tracks in the order they were added, so the last of two tracks on one property
 * wins. It does not run events.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

AnimationClip& AnimationClip::Add(std::string path, AnimatedProperty property, AnimationCurve curve) {
    tracks.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::On(float time, std::function<void(GameObject&)> action) {
    events.push_back({time, std::move(action)});
    // The stable sort keeps events with equal times in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return *this;
}

float AnimationClip::duration() const {
    // A negative length means the end is derived: curves ending at 1 and 2 with an event at 2.5
    // give 2.5. A length of 0 is taken as given.
    if (length >= 0) return length;
    float end = 0;
    for (const auto& t : tracks)
        if (!t.curve.empty()) end = std::max(end, t.curve.keys().back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

void AnimationClip::Sample(GameObject& animated, float t) const {
    for (const AnimationTrack& track : tracks) {
        GameObject* target = track.path.empty() ? &animated : animated.Find(track.path);
        // Evaluate gives 0 for an empty curve, so without this check such a track would zero its
        // property.
        if (!target || track.curve.empty()) continue;
        const float v = track.curve.Evaluate(t);
        RectTransform& rt = target->rect();
        switch (track.property) {
            case AnimatedProperty::PositionX: rt.anchoredPosition.x = v; break;
            case AnimatedProperty::PositionY: rt.anchoredPosition.y = v; break;
            case AnimatedProperty::ScaleX: rt.localScale.x = v; break;
            case AnimatedProperty::ScaleY: rt.localScale.y = v; break;
            case AnimatedProperty::RotationZ: rt.localEulerAngles.z = v; break;
            case AnimatedProperty::Width: rt.sizeDelta.x = v; break;
            case AnimatedProperty::Height: rt.sizeDelta.y = v; break;
            case AnimatedProperty::Alpha:
                // A CanvasGroup takes precedence; the object's own Graphic then keeps its alpha.
                if (auto* g = target->GetComponent<CanvasGroup>()) g->alpha = v;
                else if (auto* gr = target->GetComponent<Graphic>()) gr->color.a = v;
                break;
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
                if (auto* gr = target->GetComponent<Graphic>())
                    (track.property == AnimatedProperty::ColorR ? gr->color.r
                     : track.property == AnimatedProperty::ColorG ? gr->color.g
                                                                  : gr->color.b) = v;
                break;
            case AnimatedProperty::FillAmount:
                if (auto* img = target->GetComponent<Image>()) img->fillAmount = v;
                break;
            case AnimatedProperty::Active:
                // A linear curve from 0 to 1 over one second switches the object on at 0.5.
                if (target != &animated) target->SetActive(v >= 0.5f);  // the player cannot switch itself off
                break;
        }
    }
}

}  // namespace engine
