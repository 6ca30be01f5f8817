#pragma once
#include <functional>

#include "ui/MonoHandler.h"

// The game's wrapper of the ads provider: one banner, one interstitial and the rewarded video, each
// kept loaded. Callers reach it through `instance` and carry on without it while it is absent.
// Declared here for its callers; the ads service work fills the bodies.
class AdsScript : public MonoHandler {
public:
    ENGINE_COMPONENT(AdsScript)
    static AdsScript* instance;

    // Shows the interstitial if one is loaded.
    void ShowInterstitial();
    // Shows the rewarded video if one is loaded; `action` runs once the player has earned the reward.
    void ShowRewardBasedVideo(std::function<void()> action);
    bool CheckRewardBasedVideo() const;
    void VisbileBanner(bool visible);
};
