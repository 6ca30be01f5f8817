#pragma once
#include "config/AdsSettings.h"

namespace engine {
class GameObject;
}  // namespace engine

class AdsScript;
class HouseAdsProvider;

// config/ads.json; the house provider's part is its member "houseAds".
using AdsSettings = config::AdsSettings;
using HouseAdsSettings = config::AdsSettings::HouseAds;

struct AdsParts {
    HouseAdsProvider* provider = nullptr;
    AdsScript* ads = nullptr;
};

// Builds, under `canvas`, the desktop's house-ads provider with its full-screen overlay (close
// button "AdClose", link "AdLink"), its banner strip ("AdBanner") and the ads service's developer
// panel; and the ads service `AdsScript` under `managers`. House ads promote the catalogue's packs.
AdsParts BuildAds(engine::GameObject& canvas, engine::GameObject& managers, const AdsSettings& settings);
