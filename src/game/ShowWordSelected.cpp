#include "game/ShowWordSelected.h"

#include "ui/UIAnimation.h"

void ShowWordSelected::SetUp() {
    // A fade still running from the last level would otherwise bring the banner back.
    UIAnimation::DestroyAllAnimations(&gameObject());
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    gameObject().SetActive(true);
}

void ShowWordSelected::ShowWord(const std::string& word) {
    if (selectedWord) selectedWord->text = word;
    ShowWordAnimation(word.empty() ? 0.0f : 1.0f);
}

void ShowWordSelected::ShowWordAnimation(float valueAlpha) {
    if (UIAnimation* fade = UIAnimation::Alpha(&gameObject(), valueAlpha, 0.1f)) fade->Play();
}

void ShowWordSelected::FadeOut() { ShowWordAnimation(0.0f); }
