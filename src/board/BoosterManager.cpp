#include "board/BoosterManager.h"

#include <string>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "economy/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "board/BoardController.h"
#include "hints/WordHintTileManager.h"
#include "save/SaveBatch.h"
#include "ui/Timer.h"
#include "text/Texts.h"

namespace {

void Report(const Link<BoardController>& game, AchievementsType type) {
    if (BoardController* controller = game.get()) controller->Session().Report(type, 1);
}

void PlayUsedSound() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SoundPlayOneShot("hint_used");
}

// A press is committed however it ends: a press that changed nothing commits nothing.
struct PressCommitted {
    SaveBatch& batch;
    ~PressCommitted() { batch.Commit(); }
};

}  // namespace

void BoosterManager::Start() {
    for (BoosterType type : {BoosterType::NONE, BoosterType::WORD_HINT_TILE, BoosterType::SHOW_FULL_WORD,
                             BoosterType::SHUFFLE})
        UpdateBoosterText(type);
}

HintData* BoosterManager::Entry(BoosterType type) {
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= static_cast<int>(hintDatas.size())) return nullptr;
    return &hintDatas[static_cast<std::size_t>(index)];
}

int BoosterManager::Owned(BoosterType type) const {
    BoardController* game = gameManager.get();
    return game ? game->Session().Owned(type) : 0;
}

void BoosterManager::UpdateBoosterText(BoosterType type) {
    HintData* entry = Entry(type);
    if (!entry) return;
    const int owned = Owned(type);
    if (entry->boosterText)
        entry->boosterText->text =
            owned > 0 ? Texts::Format("boosters.owned", {{"n", std::to_string(owned)}}) : std::to_string(entry->cost);
    if (entry->goldObj) entry->goldObj->SetActive(owned <= 0);
}

void BoosterManager::AddBooster(BoosterType type, int value) {
    BoardController* game = gameManager.get();
    if (!game) return;
    game->Session().AddBooster(type, value);
    UpdateBoosterText(type);
}

void BoosterManager::VisibleButtonBooster(bool visible) {
    for (engine::Button* button : {buttonShuffle.get(), buttonShowFullWordOnLayer.get(), buttonShowWordHintTile.get(),
                                   buttonSetting.get()})
        if (button) button->interactable = visible;
}

WordHexaContainer* BoosterManager::LayerInPlay() const {
    BoardController* game = gameManager.get();
    WordHexaContainerManager* board = boardManager.get();
    if (!game || !game->Play || !board || board->gameState != GameState::NONE) return nullptr;
    WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
    return layer && layer->totalCharRemainInLevel > 0 ? layer : nullptr;
}

// Takes the price and leaves one more owned; false (the counter pulsing) when the gold falls short.
bool BoosterManager::Buy(BoosterType type, AchievementsType purchase) {
    BoardController* game = gameManager.get();
    const HintData* entry = Entry(type);
    if (!game || !entry || !game->CanBuy(entry->cost)) return false;
    Report(gameManager, purchase);
    game->Session().BuyBooster(type, entry->cost);
    UpdateBoosterText(type);
    return true;
}

void BoosterManager::OnEventBoosterWordHintTile() {
    SaveBatch press;  // the purchase, the letter shown and the count used: one save
    PressCommitted commit{press};
    if (!LayerInPlay()) {
        engine::Log::Info("[BoosterManager] The board is not in play; the hint letter is not used.");
        return;
    }
    if (Owned(BoosterType::WORD_HINT_TILE) <= 0 && !Buy(BoosterType::WORD_HINT_TILE, AchievementsType::BUY_HINT_ONE_LETTER))
        return;
    WordHintTileManager* hints = hintManager.get();
    // With every word of the layer already spelled out in the panel nothing is used; a booster just
    // bought stays owned.
    if (!hints || !hints->BoosterWordHintTile()) return;
    PlayUsedSound();
    AddBooster(BoosterType::WORD_HINT_TILE, -1);
    Report(gameManager, AchievementsType::USE_HINT_ONE_LETTER);
}

void BoosterManager::OnEventBoosterFullWordOnLayer() {
    SaveBatch press;
    PressCommitted commit{press};
    WordHexaContainer* layer = LayerInPlay();
    if (!layer) {
        engine::Log::Info("[BoosterManager] The board is not in play; the full word is not used.");
        return;
    }
    if (Owned(BoosterType::SHOW_FULL_WORD) <= 0 && !Buy(BoosterType::SHOW_FULL_WORD, AchievementsType::BUY_HINT_FULL_LETTER))
        return;
    // The board manager switches the buttons back on once the next layer (or level) has opened.
    VisibleButtonBooster(false);
    const engine::Vec3 from =
        buttonShowFullWordOnLayer ? buttonShowFullWordOnLayer->rectTransform().position() : rectTransform().position();
    StartRoutine(layer->BoosterShowFullWordOnLayer(from));
    PlayUsedSound();
    AddBooster(BoosterType::SHOW_FULL_WORD, -1);
    Report(gameManager, AchievementsType::USE_HINT_FULL_LETTER);
}

void BoosterManager::OnEventBoosterShuffle(bool shuffleWrongPosition) {
    SaveBatch press;
    PressCommitted commit{press};
    WordHexaContainer* layer = LayerInPlay();
    if (!layer) {
        engine::Log::Info("[BoosterManager] The board is not in play; no shuffle.");
        return;
    }
    if (Owned(BoosterType::SHUFFLE) <= 0) {
        BoardController* game = gameManager.get();
        const HintData* entry = Entry(BoosterType::SHUFFLE);
        // Asked without a word: a re-deal the board makes by itself is free when gold is short.
        const bool canBuy = game && entry && (shuffleWrongPosition ? game->Session().CanAfford(entry->cost)
                                                                   : game->CanBuy(entry->cost));
        if (canBuy) {
            Buy(BoosterType::SHUFFLE, AchievementsType::BUY_SHUFFLE);
        } else if (!shuffleWrongPosition) {
            return;
        }
    }
    layer->Shuffle();
    VisibleButtonBooster(false);
    engine::Ref<BoosterManager> self(this);
    Timer::Schedule(this, layer->DurationLoadShuffleSuccess, [self] {
        // A layer change or the win in the meantime: the board manager or the next level's opening
        // switches the buttons on when play can go on.
        if (self && self->LayerInPlay()) self->VisibleButtonBooster(true);
    });
    PlayUsedSound();
    if (shuffleWrongPosition) return;
    Report(gameManager, AchievementsType::USE_SHUFFLE);
    AddBooster(BoosterType::SHUFFLE, -1);
}
