#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "save/TutorialData.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

class GameManager;
class WordHexaContainerManager;
class WordHexaObj;

// The first-time tutorial. On the first level a hand traces the first word of the board, again and
// again, until the player finds a word; then one-line tips name what each booster does, one at a
// time, and the level list, the daily challenge and the achievements each get a tip the first time
// they open. All of it once per save (its own store key), never in the way of a touch (only the tip
// line's small skip button takes a tap), and replayed from the settings drawer. With reduced motion the
// hand is a still arrow on the word's first letter.
class Tutorial : public MonoHandler {
public:
    ENGINE_COMPONENT(Tutorial)

    // The player-facing lines, kept together.

    // The tips by name, as the save keeps them.
    static constexpr const char* kTipHint = "BoosterHint";
    static constexpr const char* kTipFullWord = "BoosterFullWord";
    static constexpr const char* kTipShuffle = "BoosterShuffle";
    static constexpr const char* kTipLevels = "levels";
    static constexpr const char* kTipDaily = "daily";
    static constexpr const char* kTipAchievements = "achievements";

    static constexpr float kTipSeconds = 4.0f;
    static constexpr float kStepSeconds = 0.45f;  // the hand from one letter to the next
    static constexpr float kHoldSeconds = 0.6f;   // at the last letter, before it starts again
    // Play time is counted (and saved every few seconds) only this far: past it nothing asks.
    static constexpr double kCountPlayUpTo = 3600;

    Link<GameManager> gameManager;
    Link<WordHexaContainerManager> board;
    engine::Ref<engine::GameObject> content;  // holds the hand and the tip
    engine::Ref<engine::RectTransform> hand;  // the hand, or the still arrow
    engine::Ref<engine::Image> handImage;
    engine::SpriteRef handSprite, arrowSprite;
    engine::Ref<engine::GameObject> tip;  // the tip line; a tap on it skips
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::RectTransform> tipPointer;  // the small arrow from the tip to a booster
    engine::Ref<engine::RectTransform> hintPanel;  // the hand's line stands over it
    // Where the tip line stands: canvas units from the bottom, or above a booster; and how wide.
    float tipFromBottom = 370;
    float tipAboveBooster = 190;
    float tipWidth = 980;
    float tipWidthNarrow = 660;
    float canvasWidth = 1080;
    // The booster buttons the tips point at, by tip name.
    std::vector<std::pair<std::string, engine::Ref<engine::RectTransform>>> boosters;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The tip line was tapped: the hand (or the tip showing) is done with.
    void OnEventSkip();
    // "How to play": everything is shown again, the hand on the board in play (or the next one).
    void Replay();

    bool HandShowing() const;
    // The tip on screen, empty when none.
    const std::string& TipShowing() const { return tipShowing_; }
    const TutorialData& data() const { return data_; }
    // Seconds played on this save so far (counted up to kCountPlayUpTo).
    double PlaySeconds() const { return data_.playSeconds; }

private:
    bool Seen(const std::string& tip) const;
    void MarkSeen(const std::string& tip);
    void Save();
    void HandDone();
    void ShowTip(const std::string& name, const std::string& text, engine::RectTransform* pointAt);
    void HideTip();
    void HideHand();
    // The word the hand traces: the tiles of the first unfound word of the layer in play.
    std::vector<WordHexaObj*> TraceWord();
    bool BoardInPlay() const;
    // A popup is open over the game (the passing achievement notice is none).
    static bool PopupCovers();
    void UpdateHand();
    void UpdateTips();
    void CountPlayTime();

    TutorialData data_;
    bool replay_ = false;
    bool started_ = false;
    std::string tipShowing_;
    float tipLeft_ = 0;
    float handClock_ = 0;
    std::string handWord_;
    double unsaved_ = 0;
    engine::Event<const std::string&>::Id wordListener_ = 0;
    std::string lastScreen_;
};
