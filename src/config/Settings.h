#pragma once
#include "config/AchievementSettings.h"
#include "config/AdsSettings.h"
#include "config/BoosterPrices.h"
#include "config/GameSettings.h"
#include "config/LinkSettings.h"
#include "config/SafeAreaSettings.h"

namespace config {

// What the game scene is built with, each file read once by the loader. The device list is read
// apart, by the desktop's --device, which reports a faulty list instead of playing on defaults.
struct Settings {
    GameSettings game;
    BoosterPrices boosters;
    AchievementSettings achievements;
    AdsSettings ads;
    LinkSettings links;
    SafeAreaSettings safeArea;

    static Settings Load();
};

}  // namespace config
