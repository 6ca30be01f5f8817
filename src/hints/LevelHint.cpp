#include "hints/LevelHint.h"

#include "ui/Timer.h"
#include "ui/UIAnimation.h"

void LevelHint::Setup(const std::string& infor) {
    // A line reused from the pool may still carry the fade of its last word.
    UIAnimation::DestroyAllAnimations(&gameObject());
    if (canvas) canvas->alpha = 1.0f;
    if (levelHintText) levelHintText->text = infor;
    if (lineDoneAnimation) lineDoneAnimation->SetActive(false);
}

void LevelHint::Done() {
    if (lineDoneAnimation) lineDoneAnimation->SetActive(true);
    engine::Ref<UIAnimation> fade(UIAnimation::Alpha(&gameObject(), 0.0f, 0.3f));
    Timer::Schedule(this, 0.4f, [fade] {
        UIAnimation* anim = fade.get();
        if (!anim) return;
        anim->OnAnimationFinished = [](engine::GameObject* line) {
            if (line) line->SetActive(false);
        };
        anim->Play();
    });
}
