#pragma once
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class DailyGiftPopup;
class GameManager;
class HouseAdsProvider;
class MenuScreenObj;
class RatePrompt;
class WinPopup;
class WordHexaContainerManager;

// Plays levels as a player would, from the menu: takes the daily gift when it is offered, presses
// play, drags one bonus word on each layer where the board offers one it has not taken, then every
// word tile by tile, waits out a full-screen ad and closes it with its own button,
// waits for the win popup's bar and coins and presses its next-level button. One call of Step per
// frame, before the frame runs; every press and drag goes through the event system.
class Autoplay {
public:
    struct Totals {
        int levelsPlayed = 0;
        int levelsWon = 0;
        int wordsFound = 0;
        int bonusWords = 0;  // bonus words taken
        long frames = 0;
        double gameSeconds = 0;
        double maxUpdateMs = 0;
        double wallMs = 0;
        int gold = 0;       // the profile's balance at the end
        int lastLevel = 0;  // and its next level to play
    };

    // `scene` is built: its controller and board are taken from it here.
    Autoplay(engine::Scene& scene, int levels, std::ostream& out);
    // Queues this frame's input (or starts the next level). False once every level is done.
    bool Step();
    // Frame bookkeeping: the caller reports how long the frame's update took.
    void FrameDone(double updateMs);
    const Totals& totals() const { return totals_; }
    // Closes the run: records the game and wall time since construction, prints the summary line and
    // returns 0 when every level played was won.
    int Finish();
    // The closing JSON line.
    std::string SummaryJson() const;

    // Longest a level may take, in frames, before it counts as lost (and the run goes on).
    long maxFramesPerLevel = 60L * 60 * 3;

private:
    enum class Phase { StartLevel, WaitBoard, Dragging, WaitWord, WaitWin, Finished };
    void StartLevel();
    bool BoardReady() const;
    bool PlanNextWord();
    // Once per layer dealt: a bonus word the layer lets a finger trace, not taken in this level yet
    // and beginning with none of the layer's unfound answers (which would be taken mid-drag).
    bool PlanBonusWord();
    void EndLevel(bool won);
    // A full-screen ad over the game: waits out its countdown and taps its close button, as a player
    // would. True while one is being dealt with (nothing else happens that frame).
    bool CloseAd();
    // The popups over the game as a player answers them; true while one of them takes this frame.
    bool AnswerPopups();
    // Presses `object` at its centre if a finger could: shown, interactable and on top there. The
    // release follows on the next frame.
    bool Tap(engine::GameObject* object);
    bool CoinsInFlight() const;

    engine::Scene& scene_;
    std::ostream& out_;
    int levelsWanted_;
    // The scene's controller and board, found once: the scene outlives the run.
    // Looked up once: a scene-wide search every frame would cost more than the frame itself.
    template <class T>
    struct Lookup {
        engine::Ref<T> ref;
        bool searched = false, found = false;
        T* Get(engine::Scene& scene);
    };
    engine::Ref<GameManager> game_;
    engine::Ref<WordHexaContainerManager> board_;
    Lookup<WinPopup> win_;
    Lookup<MenuScreenObj> menu_;
    Lookup<DailyGiftPopup> gift_;
    Lookup<RatePrompt> rate_;
    Lookup<HouseAdsProvider> ads_;
    Phase phase_ = Phase::StartLevel;
    int levelNumber_ = 0;
    long levelStartFrame_ = 0;
    long waitUntilFrame_ = 0;
    int levelWords_ = 0;
    std::string currentWord_;
    bool currentIsBonus_ = false;
    std::pair<int, int> bonusLayerTried_{-1, -1};  // (set-up, layer) last searched for a bonus word
    std::vector<std::pair<float, float>> path_;  // screen points of the word's tiles
    std::size_t pathIndex_ = 0;
    bool releasePending_ = false;
    std::pair<float, float> releaseAt_{};
    bool pressingClose_ = false;
    Totals totals_;
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
    double gameStart_ = 0;
};

// Runs the driver to the end. Headless: frames of exactly 1/60 s, as fast as they go. Otherwise
// `frame` advances (and shows) one frame at normal speed and returns false when the window closes.
// Prints one line per level and the summary JSON as the last line. 0 when every level was won.
int RunAutoplay(engine::Scene& scene, int levels, bool headless, std::ostream& out,
                std::function<bool()> frame = {});
