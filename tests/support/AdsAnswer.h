#pragma once
#include <optional>
#include <string>

// The house ads provider comes with the ads work; where the build has it, a test can make every load
// answer with no fill, the road of a player with no video to watch. Without it there is no video anyway.
#if __has_include("platform/HouseAdsProvider.h")
#include "platform/HouseAdsProvider.h"
#define VELMORA_TESTS_HAVE_HOUSE_ADS 1
#endif

// Every ad service built from now on has no video to show, until the guard goes.
class NoVideos {
public:
    NoVideos() {
#ifdef VELMORA_TESTS_HAVE_HOUSE_ADS
        HouseAdsAnswer::SetCommandLine(std::string("nofill"));
#endif
    }
    ~NoVideos() {
#ifdef VELMORA_TESTS_HAVE_HOUSE_ADS
        HouseAdsAnswer::SetCommandLine(std::nullopt);
#endif
    }
    NoVideos(const NoVideos&) = delete;
    NoVideos& operator=(const NoVideos&) = delete;
};
