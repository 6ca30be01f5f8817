#pragma once
#include "engine/scene/Component.h"

// Base of the game's own components.
class MonoHandler : public engine::Component {
public:
    // Editor-time drawing hook; nothing to do at run time.
    virtual void GUIEditor() {}
};
