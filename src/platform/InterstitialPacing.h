#pragma once
#include <optional>

// When an interstitial may show: never to a new player (before a level and a play time), at most one
// every few wins with a gap in seconds, and never right after another full-screen ad (a rewarded
// video included). Times are the caller's seconds, unscaled.
class InterstitialPacing {
public:
    struct Rules {
        int fromLevel = 5;         // the first level whose win may be followed by one
        float saveMinutes = 5;     // none in a save's first minutes of play
        int everyWins = 3;         // at most one per this many wins
        float gapSeconds = 90;     // and this long after any full-screen ad
    };
    Rules rules;

    // A won level's popup was left: the count toward the next interstitial.
    void CountWin() { ++winsSince_; }
    // Whether an interstitial may show now, after level `levelWon`, `saveAgeSeconds` into the save.
    bool Due(int levelWon, double saveAgeSeconds, double now) const;
    // An interstitial was shown: the count starts again.
    void InterstitialShown(double now);
    // A full-screen ad of any kind was on screen until `now`.
    void FullScreenAdSeen(double now) { lastAd_ = now; }

    int winsSinceLast() const { return winsSince_; }

private:
    int winsSince_ = 0;
    std::optional<double> lastAd_;
};
