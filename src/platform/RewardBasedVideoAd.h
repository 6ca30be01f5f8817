#pragma once
#include <string>

#include "platform/AdEvents.h"
#include "platform/AdRequest.h"

struct Reward {
    std::string Type;
    double Amount = 0;
};

// The provider's one rewarded video: watched to its end, it raises OnAdRewarded before OnAdClosed.
class RewardBasedVideoAd : public AdEvents {
public:
    virtual ~RewardBasedVideoAd() = default;
    engine::Event<const Reward&> OnAdRewarded;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};
