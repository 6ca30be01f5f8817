#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"

namespace engine {

// Plays authored clips on its object, one at a time, in scaled time (unless useUnscaledTime), after
// Update: a clip's values win over what game code set earlier in the frame. Deactivating the object
// stops the clip where it is.
class Animator : public Component {
public:
    ENGINE_COMPONENT(Animator)
    std::vector<AnimationClipRef> clips;
    std::string defaultClip;  // played on enable when set and playOnEnable
    bool playOnEnable = false;
    bool useUnscaledTime = false;
    float speed = 1.0f;

    Event<const std::string&> onFinished;

    // From the start; applies the first pose at once. False when no clip has that name.
    bool Play(std::string_view clipName);
    void Play(const AnimationClipRef& clip);
    void Stop();
    bool isPlaying() const { return static_cast<bool>(current_); }
    bool IsPlaying(std::string_view clipName) const;
    const AnimationClip* currentClip() const { return current_.get(); }
    float time() const { return time_; }
    // Jumps to a time of the current clip and applies it.
    void SetTime(float t);
    AnimationClipRef Find(std::string_view clipName) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Advances by dt seconds (LateUpdate does this with the frame time).
    void Advance(float dt);

private:
    void FireEvents(float from, float to);
    AnimationClipRef current_;
    float time_ = 0;
};

}  // namespace engine
