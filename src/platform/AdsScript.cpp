#include "platform/AdsScript.h"

AdsScript* AdsScript::instance = nullptr;

void AdsScript::ShowInterstitial() {}
void AdsScript::ShowRewardBasedVideo(std::function<void()>) {}
bool AdsScript::CheckRewardBasedVideo() const { return false; }
void AdsScript::VisbileBanner(bool) {}
