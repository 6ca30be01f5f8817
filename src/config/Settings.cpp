/*
 * Builds the scene's settings by asking the loader for one record per type, then hands them back
 * together by value.
 */
#include "config/Settings.h"

#include "config/Loader.h"

namespace config {

Settings Settings::Load() {
    Settings s;
    s.game = Loader::Load<GameSettings>();
    s.boosters = Loader::Load<BoosterPrices>();
    s.achievements = Loader::Load<AchievementSettings>();
    s.ads = Loader::Load<AdsSettings>();
    s.links = Loader::Load<LinkSettings>();
    s.safeArea = Loader::Load<SafeAreaSettings>();
    return s;
}

}  // namespace config
