#pragma once
#include <string>

#include "engine/ui/Event.h"

struct AdFailedToLoadEventArgs {
    std::string Message;
};

// The events every ad format raises. Providers raise them on the frame loop, never inside the call
// that caused them. An ad must not be destroyed from inside one of its own events: retire it on a
// later frame.
struct AdEvents {
    engine::Event<> OnAdLoaded;
    engine::Event<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdLeavingApplication;
};
