/*
 * Drives a text banner: sets its words, fades its alpha, and keeps its top edge just below a
 * panel. A wrong try and a bonus word are timed shows, each run by a routine that ends by fading
 * the banner out. The flags for shaking, flashing and tint decide whether a new request waits for
 * the running show or cuts it short. Stopping a show ends all routines of the banner, so the stop
 * methods also put back the position, colours or scale that the routine had changed.
 */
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
    // Active though invisible: Shake and FlashBonus do nothing on an inactive banner.
    gameObject().SetActive(true);
}

void ShowWordSelected::ShowWord(const std::string& word) {
    if (flashing_) {
        if (word.empty()) return;  // the flash fades the banner out when it ends
        StopFlash();
    }
    if (shaking_ && word.empty()) return;  // the wrong try fades the banner out when it ends
    // Called even when no shake runs, because the red tint outlives the shake until the fade is
    // over.
    if (!word.empty()) StopShake();
    if (selectedWord) selectedWord->text = word;
    ShowWordAnimation(word.empty() ? 0.0f : 1.0f);
}

void ShowWordSelected::ShowWordAnimation(float valueAlpha) {
    if (UIAnimation* fade = UIAnimation::Alpha(&gameObject(), valueAlpha, 0.1f)) fade->Play();
}

void ShowWordSelected::LateUpdate() {
    engine::RectTransform* panel = under.get();
    engine::RectTransform& rect = rectTransform();
    engine::RectTransform* parent = rect.parentRect();
    if (!panel || !parent) return;
    const float bottom =
        engine::BoundsOf(panel->GetWorldCorners(), [&](engine::Vec2 c) { return parent->InverseTransformPoint(c); }).y;
    // Anchored and pivoted at its top edge, below the parent's top.
    const engine::Rect p = parent->rect();
    // anchoredPosition counts from the anchor, so the anchor's height in the parent is taken off.
    // With a parent from -400 to 400, anchorMax.y 1 and a panel bottom at 250, y is 250 - 4 - 400
    // = -154.
    const float y = bottom - kUnderGap - (p.y + rect.anchorMax.y * p.height);
    if (std::abs(rect.anchoredPosition.y - y) >= 0.5f) rect.anchoredPosition.y = y;
}

void ShowWordSelected::FadeOut() { ShowWordAnimation(0.0f); }

void ShowWordSelected::Shake(const std::string& word) {
    if (!gameObject().activeInHierarchy()) return;
    // Must come before restX_ is read and the colours are saved: a shake still running would
    // otherwise leave a swung position and the red as the values to return to.
    StopShake();
    if (selectedWord) selectedWord->text = word;
    if (UIAnimation* show = UIAnimation::Alpha(&gameObject(), 1.0f, 0.0f)) show->Play();
    Tint(true);
    shaking_ = true;
    restX_ = rectTransform().anchoredPosition.x;
    StartRoutine(ShakeRoutine());
}

void ShowWordSelected::StopShake() {
    // tinted_ counts as well, since ClearTintAfterFade may still be waiting after shaking_ has
    // gone false.
    if (shaking_ || tinted_) StopAllRoutines();
    if (shaking_) {
        shaking_ = false;
        rectTransform().anchoredPosition.x = restX_;
    }
    Tint(false);
}

void ShowWordSelected::Tint(bool wrong) {
    // Guards the saved colours: tinting twice would save the red as the original, and clearing an
    // untinted banner would write colours that were never saved.
    if (wrong == tinted_) return;
    if (wrong) {
        plateColor_ = plate ? plate->color : engine::Color{};
        inkColor_ = selectedWord ? selectedWord->color : engine::Color{};
    }
    if (plate) plate->color = wrong ? wrongPlateTint : plateColor_;
    if (selectedWord) selectedWord->color = wrong ? wrongInk : inkColor_;
    tinted_ = wrong;
}

engine::Routine ShowWordSelected::ShakeRoutine() {
    const bool calm = MotionPreference::Reduced();
    const float duration = calm ? MotionPreference::kLongestCalmFade : kShakeDuration;
    float t = 0;
    while (t < kWrongHold) {
        if (t < duration) {
            const float p = t / duration;
            if (calm) {
                // Down and back up once, as the fades elsewhere: no movement at all.
                if (canvasGroup) canvasGroup->alpha = 1.0f - 0.65f * std::sin(p * 3.14159265f);
            } else {
                // Four full swings that die away: at p = 1/16 the offset is 22 * 15/16, about
                // 20.6, and at p = 1 it is 0.
                rectTransform().anchoredPosition.x = restX_ + 22.0f * (1.0f - p) * std::sin(p * 8.0f * 3.14159265f);
            }
        } else {
            rectTransform().anchoredPosition.x = restX_;
            if (canvasGroup) canvasGroup->alpha = 1.0f;
        }
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    // Repeated after the loop because one long frame can carry t from mid-shake past kWrongHold,
    // skipping the branch that settles the banner.
    rectTransform().anchoredPosition.x = restX_;
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    shaking_ = false;
    ShowWordAnimation(0.0f);
    // The red goes once the banner has faded; a new word meanwhile clears it at once.
    StartRoutine(ClearTintAfterFade());
}

engine::Routine ShowWordSelected::ClearTintAfterFade() {
    // Slightly longer than the 0.1 s fade, so the colour does not change while the banner can
    // still be seen.
    co_await engine::Wait(0.12);
    if (!shaking_) Tint(false);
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
    // Without this guard, stopping a flash that is not running would end a shake's routine too.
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
            // One swell within the first 0.3 s, with its peak of 1.12 at 0.15 s; the min then
            // holds the sine at its end, which keeps the scale at 1 for the rest of the hold.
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
