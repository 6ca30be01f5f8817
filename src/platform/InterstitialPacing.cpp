/*
 * Lets an interstitial through only when the level, save age, wins since the last one and
 * full-screen gap all pass.
 */
#include "platform/InterstitialPacing.h"

bool InterstitialPacing::Due(int levelWon, double saveAgeSeconds, double now) const {
    if (levelWon < rules.fromLevel) return false;
    if (saveAgeSeconds < static_cast<double>(rules.saveMinutes) * 60.0) return false;
    if (winsSince_ < rules.everyWins) return false;
    // With no ad seen yet the gap passes; at the default 90, an ad at 100 blocks until 190.
    return !lastAd_ || now - *lastAd_ >= static_cast<double>(rules.gapSeconds);
}

void InterstitialPacing::InterstitialShown(double now) {
    winsSince_ = 0;
    lastAd_ = now;
}
