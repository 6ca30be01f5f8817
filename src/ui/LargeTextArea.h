#pragma once
#include "engine/core/Math.h"
#include "ui/MonoHandler.h"

// An area that makes room when labels are drawn larger: its rectangle grows by `growth` and moves by
// `shift`, and a layout element on it grows by `heightGrowth` (so that a list squeezes its lines no
// further than the larger text allows).
class LargeTextArea : public MonoHandler {
public:
    ENGINE_COMPONENT(LargeTextArea)

    engine::Vec2 growth;
    engine::Vec2 shift;
    float heightGrowth = 0;

    void SetLarge(bool large);

private:
    bool captured_ = false;
    engine::Vec2 authoredSizeDelta_;
    engine::Vec2 authoredPosition_;
    float authoredMinHeight_ = 0;
    float authoredPreferredHeight_ = 0;
};
