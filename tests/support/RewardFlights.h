#pragma once
#include <vector>

#include "features/RewardFlight.h"

// Records the gold every reward flight asks for while it lives, before any coin lands.
class RewardFlights {
public:
    RewardFlights() {
        RewardFlight::requested = [this](int total) { totals.push_back(total); };
    }
    ~RewardFlights() { RewardFlight::requested = nullptr; }
    RewardFlights(const RewardFlights&) = delete;
    RewardFlights& operator=(const RewardFlights&) = delete;

    std::vector<int> totals;
};
