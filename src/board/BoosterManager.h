#pragma once
#include <vector>

#include "config/BoosterPrices.h"
#include "model/BoosterType.h"
#include "economy/HintData.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

enum class AchievementsType;
class BoardController;
class WordHexaContainer;
class WordHexaContainerManager;
class WordHintTileManager;

// The three booster buttons under the board: each press uses one owned booster, buying one for its
// gold price first when none is owned. Also serves the word check's automatic shuffle.
class BoosterManager : public MonoHandler {
public:
    ENGINE_COMPONENT(BoosterManager)

    Link<BoardController> gameManager;  // the profile's counts and the gold account
    Link<WordHexaContainerManager> boardManager;
    Link<WordHintTileManager> hintManager;

    // By position: [0] hint letter, [1] full word, [2] shuffle. The scene sets the prices; a bare
    // manager has the default ones.
    std::vector<HintData> hintDatas = [] {
        const config::BoosterPrices p;
        return std::vector<HintData>{{BoosterType::WORD_HINT_TILE, p.WORD_HINT_TILE, {}, {}},
                                     {BoosterType::SHOW_FULL_WORD, p.SHOW_FULL_WORD, {}, {}},
                                     {BoosterType::SHUFFLE, p.SHUFFLE, {}, {}}};
    }();
    engine::Ref<engine::Button> buttonShuffle;
    engine::Ref<engine::Button> buttonShowFullWordOnLayer;
    engine::Ref<engine::Button> buttonShowWordHintTile;
    engine::Ref<engine::Button> buttonSetting;  // switched together with the boosters
    BoosterType boosterType = BoosterType::NONE;

    void UpdateBoosterText(BoosterType type);
    void AddBooster(BoosterType type, int value);
    void VisibleButtonBooster(bool visible);

    void OnEventBoosterWordHintTile();
    void OnEventBoosterFullWordOnLayer();
    // `shuffleWrongPosition` marks the automatic shuffle after a word spelled across other words'
    // tiles: it never uses an owned shuffle and is free when gold is short.
    void OnEventBoosterShuffle(bool shuffleWrongPosition);

    // Owned count of a booster in the profile; 0 for NONE or without a controller.
    int Owned(BoosterType type) const;
    // The layer a booster may act on: a level in play, the board idle and letters left on the
    // current layer. Null otherwise (a layer change, the pause before the win popup, a cleared layer).
    WordHexaContainer* LayerInPlay() const;

    // Labels read the profile, which the controller loads in its creation step: not before Start.
    void Start() override;

private:
    HintData* Entry(BoosterType type);
    bool Buy(BoosterType type, AchievementsType purchase);
};
