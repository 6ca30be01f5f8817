/*
 * Plays levels by injecting pointer and key events, then reports the totals as JSON. RunAutoplay
 * alternates Step, which decides on the input, with one frame of the game, which lets that input
 * take effect, and FrameDone, which advances the frame count that the waits and limits are
 * measured in. Step is a state machine: StartLevel presses the button that leads on, WaitBoard
 * plans a word, Dragging traces it, WaitWord checks the result, and WaitWin waits for the popup.
 * Planned words travel between the phases as path_ and currentWord_.
 */
#include "tools/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "model/LevelData.h"
#include "economy/EffectManager.h"
#include "economy/GoldMoveEffect.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "features/DailyGiftPopup.h"
#include "features/MenuScreenObj.h"
#include "features/WinPopup.h"
#include "platform/RatePrompt.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "platform/HouseAdsProvider.h"
#include "ui/ScreenObjManager.h"

namespace {
// Frames the back key's screen change gets before it is pressed again.
constexpr long kBackFrames = 30;
}  // namespace

// Searched for again only when the one found has gone, so a scene without it is searched once.
template <class T>
T* Autoplay::Lookup<T>::Get(engine::Scene& scene) {
    if (T* t = ref.get()) return t;
    // After a search that found nothing, null is returned from then on without searching again, so
    // the object has to be in the scene by the first lookup. One that was found and later
    // destroyed is searched for once more.
    if (!searched || found) {
        ref = engine::Ref<T>(scene.FindObjectOfType<T>());
        searched = true;
        found = ref.get() != nullptr;
    }
    return ref.get();
}

// A missing controller does not stop the construction: StartLevel then goes straight to Finished,
// and the summary is still written.
Autoplay::Autoplay(engine::Scene& scene, int levels, std::ostream& out)
    : scene_(scene),
      out_(out),
      levelsWanted_(levels),
      game_(scene.FindObjectOfType<GameManager>()),
      board_(scene.FindObjectOfType<WordHexaContainerManager>()),
      gameStart_(engine::Time::time()) {
    if (!game_ || !board_) engine::Log::Error("[Autoplay] The scene has no game controller or no board to play on.");
}

// The result is a process-style code, 0 only when as many levels were won as were asked for. If
// the controller has gone, the gold and last level keep the values they had.
int Autoplay::Finish() {
    if (GameManager* game = game_.get()) {
        totals_.gold = game->GetDataInGame().gold;
        totals_.lastLevel = game->GetDataInGame().lastLevel;
    }
    totals_.gameSeconds = engine::Time::time() - gameStart_;
    totals_.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
    out_ << SummaryJson() << "\n";
    return totals_.levelsWon == levelsWanted_ ? 0 : 1;
}

// Runs again at each step until a press is accepted: every early return before that leaves the
// phase unchanged, so a button that is still fading in is simply tried again. The level is counted
// only after the press.
void Autoplay::StartLevel() {
    GameManager* game = game_.get();
    if (!game || totals_.levelsPlayed >= levelsWanted_) {
        phase_ = Phase::Finished;
        return;
    }
    const int count = static_cast<int>(game->GetAllLevel().size());
    if (count == 0) {
        phase_ = Phase::Finished;
        return;
    }
    // The way on is the player's: the win popup's next-level button, else the menu's play button.
    // Either starts level lastLevel; past the end of the catalogue the game plays its last level
    // again, and so does a long soak.
    auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance();
    WinPopup* win = win_.Get(scene_);
    if (win && win->isShowing) {
        if (!Tap(win->btn_next ? &win->btn_next->gameObject() : nullptr)) return;
    } else if (screens && screens->CurrentScreenId() == "menu") {
        auto* menu = menu_.Get(scene_);
        if (!Tap(menu ? menu->gameObject().Find("Play") : nullptr)) return;
    } else {
        // Left on the game screen by a level that was not won: back to the menu first.
        if (totals_.frames >= waitUntilFrame_) {
            engine::EventSystem::Of(scene_).InjectBackKey();
            waitUntilFrame_ = totals_.frames + kBackFrames;
        }
        return;
    }
    // This mirrors the level the button starts: with 100 levels, a lastLevel of 120 gives 100, and
    // 0 gives 1. It is used for the report line.
    levelNumber_ = std::clamp(game->GetDataInGame().lastLevel, 1, count);
    ++totals_.levelsPlayed;
    levelWords_ = 0;
    levelStartFrame_ = totals_.frames;
    phase_ = Phase::WaitBoard;
}

// Presses the middle of the object and leaves the release to the next Step, so that a frame of the
// game runs between the two. False means that nothing was injected and the caller may try again
// later.
bool Autoplay::Tap(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    // Still fading or zooming in: the button is not where it will be by the release.
    if (engine::CanvasGroup::EffectiveAlpha(*object) < 0.99f) return false;
    if (auto* button = object->GetComponent<engine::Button>(); button && !button->IsInteractable()) return false;
    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    const engine::Vec2 centre = events.ScreenCenterOf(object->rect());
    engine::GameObject* hit = events.RaycastTopmost(centre);
    // The topmost object at that point must be the target or something inside it, such as its
    // icon. Anything else lies over the button and would take the press instead.
    if (hit != object && !(hit && hit->IsChildOf(object))) return false;
    events.InjectPointerDown(centre);
    releasePending_ = true;
    releaseAt_ = {centre.x, centre.y};
    return true;
}

bool Autoplay::CoinsInFlight() const {
    // Every coin comes from the effects' pool; an idle one is inactive.
    const EffectManager* effects = EffectManager::Instance();
    if (!effects) return false;
    for (const auto& coin : effects->goldMoveEffects)
        if (coin && coin->gameObject().activeInHierarchy() && coin->isUpdate) return true;
    return false;
}

// Returns true as long as one of the popups is showing, even if no tap was accepted, which makes
// Step hold the level back until the popup has gone.
bool Autoplay::AnswerPopups() {
    if (auto* gift = gift_.Get(scene_); gift && gift->isShowing) {
        engine::GameObject* box = gift->giftContainer ? gift->giftContainer->Find("Gift") : nullptr;
        // The gift box is preferred; the refusing button is tried only when the box cannot be
        // tapped at this moment.
        if (!Tap(box) && gift->btn_noTks) Tap(&gift->btn_noTks->gameObject());
        return true;
    }
    if (auto* rate = rate_.Get(scene_); rate && rate->isShowing) {
        Tap(rate->gameObject().Find("Panel/Later"));
        return true;
    }
    return false;
}

// All of these must hold before a drag is planned, since the plan stores screen positions and a
// layer still animating would move its tiles away from them.
bool Autoplay::BoardReady() const {
    GameManager* game = game_.get();
    WordHexaContainerManager* board = board_.get();
    if (!game || !board || !game->Play) return false;
    WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
    return board->gameState == GameState::NONE && layer && layer->FinishAnimation;
}

// Takes the first open answer whose tiles are all present, active and not completed, and stores
// their screen positions in spelling order. An answer with an unusable tile is passed over for now
// and looked at again on the next call.
bool Autoplay::PlanNextWord() {
    WordHexaContainerManager* board = board_.get();
    WordHexaContainer* layer = board ? board->GetCurrentWordHexaLayer() : nullptr;
    if (!layer) return false;
    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    for (WordData* w : layer->GetWordData()) {
        if (!w || w->completed) continue;
        auto it = layer->wordHexasLayer.find(w->word);
        if (it == layer->wordHexasLayer.end() || it->second.empty()) continue;
        std::vector<std::pair<float, float>> points;
        bool usable = true;
        for (const auto& tile : it->second) {
            if (!tile || tile->isCompleted || !tile->gameObject().activeInHierarchy()) {
                usable = false;
                break;
            }
            const engine::Vec2 screen = events.WorldToScreen(tile->GetRectT()->position().xy());
            points.emplace_back(screen.x, screen.y);
        }
        if (!usable) continue;
        currentWord_ = w->word;
        currentIsBonus_ = false;
        path_ = std::move(points);
        pathIndex_ = 0;
        return true;
    }
    return false;
}

bool Autoplay::PlanBonusWord() {
    GameManager* game = game_.get();
    WordHexaContainerManager* board = board_.get();
    WordHexaContainer* layer = board ? board->GetCurrentWordHexaLayer() : nullptr;
    LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    if (!layer || !level) return false;
    // The set-up count together with the layer index identifies one layer of one set-up, so the
    // same layer in a later set-up is searched again. It is recorded before the search, so a layer
    // without a bonus word is not walked again at every step.
    const std::pair<int, int> here{game->setUpCount, board->currentWordHexaContainerIndex};
    if (bonusLayerTried_ == here) return false;
    bonusLayerTried_ = here;

    const GameSession& session = game->Session();
    const BonusWordList& words = session.BonusWords();
    if (words.empty()) return false;
    auto usable = [](const WordHexaObj* t) { return t && !t->isCompleted && t->gameObject().activeInHierarchy(); };
    // True once the spelling starts with an open answer. With "CAT" still open, the walk stops at
    // "CAT" and never reaches "CATS".
    auto beginsWithAnswer = [&](const std::string& word) {
        for (const WordData* w : layer->GetWordData())
            if (w && !w->completed && word.starts_with(w->word)) return true;
        return false;
    };
    // The first in word order of those found, so that a run is the same every time.
    std::string best;
    std::vector<WordHexaObj*> bestPath, path;
    std::string spelled;
    // Walks depth first from a tile to its neighbours, with path and spelled describing the
    // current trail. A tile already on the trail is refused, so no word uses it twice, and a
    // spelling that begins no bonus word ends its branch, which keeps the search small.
    std::function<void(WordHexaObj*)> walk = [&](WordHexaObj* t) {
        if (!usable(t) || std::find(path.begin(), path.end(), t) != path.end()) return;
        path.push_back(t);
        spelled += t->GetWord();
        if (words.HasPrefix(spelled) && !beginsWithAnswer(spelled)) {
            if ((best.empty() || spelled < best) && session.IsBonusWord(spelled) && !level->HasBonusWord(spelled)) {
                best = spelled;
                bestPath = path;
            }
            for (const auto& n : t->wordsHexaConnectAround) walk(n.get());
        }
        // Undoes exactly what this tile added, since its text may be longer than one byte. Both
        // undo steps must run on every way out after the push, or the neighbours tried next would
        // start from a wrong trail.
        spelled.resize(spelled.size() - t->GetWord().size());
        path.pop_back();
    };
    for (const auto& t : layer->GetWordHexaObjsInGame()) walk(t.get());
    if (bestPath.empty()) return false;

    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    path_.clear();
    for (WordHexaObj* t : bestPath) {
        const engine::Vec2 screen = events.WorldToScreen(t->GetRectT()->position().xy());
        path_.emplace_back(screen.x, screen.y);
    }
    currentWord_ = best;
    currentIsBonus_ = true;
    pathIndex_ = 0;
    return true;
}

// Won or not, the next phase is StartLevel, which works out from the screen whether to use the win
// popup, the menu or the back key.
void Autoplay::EndLevel(bool won) {
    GameManager* game = game_.get();
    LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    if (won) ++totals_.levelsWon;
    const long frames = totals_.frames - levelStartFrame_;
    char line[256];
    std::snprintf(line, sizeof line, "level %d \"%s\": %s, %d words, %ld frames, %.2f s", levelNumber_,
                  level ? level->levelName.c_str() : "", won ? "won" : "not won", levelWords_, frames,
                  frames * engine::HeadlessRunner::kFrameTime);
    out_ << line << "\n";
    out_.flush();
    phase_ = Phase::StartLevel;
}

// Presses the advertisement's close button at one step and releases it at the next, with
// pressingClose_ remembering the half-done press. A return of true keeps Step from doing anything
// else, also while the countdown is still running.
bool Autoplay::CloseAd() {
    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    const auto* ads = ads_.Get(scene_);
    engine::Button* close = ads ? ads->views.close.get() : nullptr;
    if (pressingClose_) {
        pressingClose_ = false;
        if (close) events.InjectPointerUp(events.ScreenCenterOf(close->rectTransform()));
        return true;
    }
    if (!ads || !ads->IsShowingFullScreen() || !close) return false;
    if (ads->CountdownLeft() <= 0 && close->IsInteractable()) {
        events.InjectPointerDown(events.ScreenCenterOf(close->rectTransform()));
        pressingClose_ = true;
    }
    return true;
}

// Each call injects at most a small piece of input and then lets a frame pass. The order matters:
// a pending release goes out before all else, so that no new press starts while the pointer is
// still down.
bool Autoplay::Step() {
    if (phase_ == Phase::Finished) return false;
    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    if (releasePending_) {
        events.InjectPointerUp({releaseAt_.first, releaseAt_.second});
        releasePending_ = false;
        return true;
    }
    // A drag is left alone because its pointer is down, and a press on the close button would
    // break into it.
    if (phase_ != Phase::Dragging && CloseAd()) return true;
    // The limit counts from the accepted start press. StartLevel is exempt, since levelStartFrame_
    // still belongs to the previous level there.
    if (phase_ != Phase::StartLevel && totals_.frames - levelStartFrame_ > maxFramesPerLevel) EndLevel(false);
    // Between the drags only: nothing opens over a board in play.
    if (phase_ != Phase::Dragging && phase_ != Phase::WaitWord && AnswerPopups()) return true;
    GameManager* game = game_.get();
    switch (phase_) {
        case Phase::StartLevel:
            StartLevel();
            break;
        case Phase::WaitBoard:
            if (game && !game->Play) {
                // Play stops at the win, and when the level could not be built (back on the menu).
                auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance();
                if (screens && screens->CurrentScreenId() != "game") {
                    EndLevel(false);
                } else {
                    phase_ = Phase::WaitWin;
                }
            } else if (BoardReady() && (PlanBonusWord() || PlanNextWord())) {
                phase_ = Phase::Dragging;
            }
            break;
        case Phase::Dragging: {
            // One event goes out per step, so three tiles take four steps: down on the first, a
            // move to each of the other two, and up at the last.
            if (pathIndex_ < path_.size()) {
                const engine::Vec2 p{path_[pathIndex_].first, path_[pathIndex_].second};
                if (pathIndex_ == 0) events.InjectPointerDown(p);
                else events.InjectPointerMove(p);
                ++pathIndex_;
            } else {
                const engine::Vec2 last{path_.back().first, path_.back().second};
                events.InjectPointerUp(last);
                phase_ = Phase::WaitWord;
            }
            break;
        }
        case Phase::WaitWord: {
            // The level's own record tells whether the bonus word was accepted. Either way the
            // board is next, and the word is not tried again on this layer.
            if (currentIsBonus_) {
                LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
                if (level && level->HasBonusWord(currentWord_)) ++totals_.bonusWords;
                phase_ = Phase::WaitBoard;
                break;
            }
            WordHexaContainerManager* board = board_.get();
            WordHexaContainer* layer = board ? board->GetCurrentWordHexaLayer() : nullptr;
            bool found = false;
            if (LevelData* level = game ? game->GetCurrentLevelData() : nullptr)
                for (const WordData& w : level->wordsInLevel)
                    if (w.word == currentWord_ && w.completed) found = true;
            // Starts as true, so a word whose layer or tile list has already gone counts as
            // cleared.
            bool gone = true;
            if (layer)
                if (auto it = layer->wordHexasLayer.find(currentWord_); it != layer->wordHexasLayer.end())
                    for (const auto& tile : it->second) gone = gone && (!tile || tile->isCompleted);
            if (found && gone) ++levelWords_, ++totals_.wordsFound;
            // A word that was found but still has open tiles keeps the phase here until they
            // complete. One that was not found goes back to WaitBoard, where it can be planned
            // again.
            if ((found && gone) || !found) phase_ = Phase::WaitBoard;
            break;
        }
        case Phase::WaitWin: {
            // Won once the popup has shown its bar to the end and the bonus coins have landed.
            WinPopup* win = win_.Get(scene_);
            if (win && win->isShowing && win->ProgressAnimationDone() && !CoinsInFlight()) EndLevel(true);
            break;
        }
        case Phase::Finished:
            return false;
    }
    return phase_ != Phase::Finished;
}

// Must be called once after each frame: the back key's wait and the limit per level both count
// these frames, not seconds.
void Autoplay::FrameDone(double updateMs) {
    ++totals_.frames;
    totals_.maxUpdateMs = std::max(totals_.maxUpdateMs, updateMs);
}

std::string Autoplay::SummaryJson() const {
    engine::OrderedJson j = engine::OrderedJson::object();
    j["levels_played"] = totals_.levelsPlayed;
    j["levels_won"] = totals_.levelsWon;
    j["words_found"] = totals_.wordsFound;
    j["bonus_words"] = totals_.bonusWords;
    j["frames"] = totals_.frames;
    // Rounded to three decimals: 12.34567 becomes 12345.67, then 12346, and is written as 12.346.
    j["game_seconds"] = std::round(totals_.gameSeconds * 1000.0) / 1000.0;
    j["max_update_ms"] = std::round(totals_.maxUpdateMs * 1000.0) / 1000.0;
    j["wall_ms"] = std::round(totals_.wallMs);
    j["gold"] = totals_.gold;
    j["last_level"] = totals_.lastLevel;
    return engine::JsonDump(j);
}

// Without a frame function the headless runner advances the scene even if headless is false. A
// frame function that returns false ends the run, and that last frame is not counted. Finish runs
// on every way out of the loop, so an interrupted demo still writes its summary.
int RunAutoplay(engine::Scene& scene, int levels, bool headless, std::ostream& out, std::function<bool()> frame) {
    using Clock = std::chrono::steady_clock;
    Autoplay driver(scene, levels, out);
    engine::HeadlessRunner runner(scene);
    // A quit (the back key, a closed window, a termination signal) ends the demo where it stands.
    while (!engine::Application::QuitRequested() && driver.Step()) {
        // Timing starts after Step, so the longest update covers the game's frame and not the
        // search for words.
        const auto t0 = Clock::now();
        if (headless || !frame) {
            runner.RunFrames(1);
        } else if (!frame()) {
            break;
        }
        driver.FrameDone(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return driver.Finish();
}
