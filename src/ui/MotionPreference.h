#pragma once
#include "ui/SingletonComponent.h"

// Whether the player wants less motion. Everything that moves things for show (flights, shakes,
// praise, trails, transitions, slides) asks here and turns into a short fade instead; the game's
// own timing stays as it is. Without an instance in the scene, motion is full.
class MotionPreference : public SingletonComponent<MotionPreference> {
public:
    ENGINE_COMPONENT(MotionPreference)

    bool reduced = false;

    // The length every replaced motion fades in, and the most a transition may take then.
    static constexpr float kCalmFade = 0.15f;
    static constexpr float kLongestCalmFade = 0.2f;

    static bool Reduced() { return Exists() && Instance()->reduced; }
};
