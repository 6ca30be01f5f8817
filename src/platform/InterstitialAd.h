#pragma once
#include "platform/AdEvents.h"
#include "platform/AdRequest.h"

// A full-screen ad shown between two moments of play.
class InterstitialAd : public AdEvents {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad; refused (and logged) when none is loaded or another full-screen ad shows.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};
