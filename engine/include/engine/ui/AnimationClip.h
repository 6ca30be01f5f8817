#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/AnimationCurve.h"

namespace engine {

class GameObject;

// The properties a clip can key. Positions and sizes are canvas pixels (anchored position, size
// delta), rotation degrees; Alpha drives the target's CanvasGroup when it has one, else its
// graphic's colour alpha; Active switches the object on at values >= 0.5.
enum class AnimatedProperty {
    PositionX, PositionY, ScaleX, ScaleY, RotationZ, Width, Height,
    Alpha, ColorR, ColorG, ColorB, FillAmount, Active
};

struct AnimationTrack {
    std::string path;  // child path from the animated object ("" is the object itself)
    AnimatedProperty property;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time;
    std::function<void(GameObject& animated)> action;
};

// An authored animation: keyed properties of an object and its children, and timed events.
class AnimationClip {
public:
    std::string name;
    bool loop = false;
    float length = -1;  // seconds; negative: the last key of any track
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    explicit AnimationClip(std::string clipName = {}) : name(std::move(clipName)) {}
    AnimationClip& Add(std::string path, AnimatedProperty property, AnimationCurve curve);
    AnimationClip& On(float time, std::function<void(GameObject&)> action);
    float duration() const;
    // Sets every keyed property to its value at time t (missing targets are skipped).
    void Sample(GameObject& animated, float t) const;
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
