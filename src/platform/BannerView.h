#pragma once
#include "platform/AdEvents.h"
#include "platform/AdRequest.h"

// A banner's size in density-independent pixels; the standard one is 320 x 50.
struct AdSize {
    int width = 320, height = 50;
    static constexpr AdSize Banner() { return {}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

// A banner strip kept on screen while it is loaded and not hidden.
class BannerView : public AdEvents {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; later calls do nothing.
    virtual void Destroy() = 0;
};
