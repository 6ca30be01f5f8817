#pragma once
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "ui/SingletonComponent.h"

// The praise shown when a word is found; later words get stronger praise, the last one repeats.
class TextShowEffect : public SingletonComponent<TextShowEffect> {
public:
    ENGINE_COMPONENT(TextShowEffect)

    std::vector<engine::SpriteRef> textEffects;  // in order of escalation
    engine::Ref<engine::Image> textImage;
    // Clips of the image's animator: the pop, and the plain fade played instead with reduced motion.
    std::string showClip = "Praise";
    std::string calmClip;

    void ShowTextEffect(int index);
};
