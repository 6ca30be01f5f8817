#pragma once
#include "ui/MonoHandler.h"

// For authored effect objects: removes its object after a while, or switches it off so a pool can
// reuse it and time it again.
class DestroyByTime : public MonoHandler {
public:
    ENGINE_COMPONENT(DestroyByTime)

    bool hideObject = false;  // switch off instead of destroying
    float destroyTime = 3.0f;
    float elapsedTime = 0;

    void SetTime(float time) { destroyTime = time; }

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
};
