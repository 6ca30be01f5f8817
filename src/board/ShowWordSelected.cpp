#include "board/ShowWordSelected.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/MotionPreference.h"
#include "ui/UIAnimation.h"

void ShowWordSelected::SetUp() {
    StopShake();
    StopFlash();
    // A fade still running from the last level would otherwise bring the banner back.
    UIAnimation::DestroyAllAnimations(&gameObject());
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    gameObject().SetActive(true);
}

void ShowWordSelected::ShowWord(const std::string& word) {
    if (flashing_) {
        if (word.empty()) return;  // the flash fades the banner out when it ends
        StopFlash();
    }
    if (shaking_) {
        if (word.empty()) return;  // the shake fades the banner out when it ends
        StopShake();
    }
    if (selectedWord) selectedWord->text = word;
    ShowWordAnimation(word.empty() ? 0.0f : 1.0f);
}

void ShowWordSelected::ShowWordAnimation(float valueAlpha) {
    if (UIAnimation* fade = UIAnimation::Alpha(&gameObject(), valueAlpha, 0.1f)) fade->Play();
}

void ShowWordSelected::FadeOut() { ShowWordAnimation(0.0f); }

void ShowWordSelected::Shake(const std::string& word) {
    if (!gameObject().activeInHierarchy()) return;
    StopShake();
    if (selectedWord) selectedWord->text = word;
    if (UIAnimation* show = UIAnimation::Alpha(&gameObject(), 1.0f, 0.0f)) show->Play();
    shaking_ = true;
    restX_ = rectTransform().anchoredPosition.x;
    StartRoutine(ShakeRoutine());
}

void ShowWordSelected::StopShake() {
    if (!shaking_) return;
    shaking_ = false;
    StopAllRoutines();
    rectTransform().anchoredPosition.x = restX_;
}

engine::Routine ShowWordSelected::ShakeRoutine() {
    const bool calm = MotionPreference::Reduced();
    const float duration = calm ? MotionPreference::kLongestCalmFade : kShakeDuration;
    float t = 0;
    while (t < duration) {
        const float p = t / duration;
        if (calm) {
            // Down and back up once, as the fades elsewhere: no movement at all.
            if (canvasGroup) canvasGroup->alpha = 1.0f - 0.65f * std::sin(p * 3.14159265f);
        } else {
            rectTransform().anchoredPosition.x = restX_ + 22.0f * (1.0f - p) * std::sin(p * 8.0f * 3.14159265f);
        }
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    rectTransform().anchoredPosition.x = restX_;
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    shaking_ = false;
    ShowWordAnimation(0.0f);
}

void ShowWordSelected::FlashBonus(const std::string& word, bool fresh) {
    if (!gameObject().activeInHierarchy()) return;
    StopShake();
    StopFlash();
    if (selectedWord) selectedWord->text = word;
    if (UIAnimation* show = UIAnimation::Alpha(&gameObject(), 1.0f, 0.0f)) show->Play();
    flashing_ = true;
    StartRoutine(FlashRoutine(fresh));
}

void ShowWordSelected::StopFlash() {
    if (!flashing_) return;
    flashing_ = false;
    StopAllRoutines();
    rectTransform().localScale = {1, 1, 1};
}

engine::Routine ShowWordSelected::FlashRoutine(bool fresh) {
    const bool grow = fresh && !MotionPreference::Reduced();
    float t = 0;
    while (t < kBonusHold) {
        if (grow) {
            const float s = 1.0f + 0.12f * std::sin(std::min(t / 0.3f, 1.0f) * 3.14159265f);
            rectTransform().localScale = {s, s, 1};
        }
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    rectTransform().localScale = {1, 1, 1};
    flashing_ = false;
    ShowWordAnimation(0.0f);
}
