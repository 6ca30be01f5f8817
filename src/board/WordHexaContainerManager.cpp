/*
 * Builds one board layer per word list of the level from the decoded position text, fits the
 * layers between the banner and the clue lines, plays them in and turns touches into a chain of
 * tiles. SetUp clears the last level and loads the text, and a routine then checks it and sets the
 * layers up. When as many loads are reported as there are layers, a state machine in Update opens
 * them one at a time, polling each layer's FinishAnimation. LateUpdate refits when the area, the
 * clues or a deal changes. Pointer events act on the current layer and only while the game's Play
 * flag is set.
 */
#include "board/WordHexaContainerManager.h"

#include <algorithm>
#include <cmath>

#include "levels/LevelPositionCodec.h"
#include "board/WordHexaContainer.h"
#include "board/WordHexaObj.h"
#include "model/LevelData.h"
#include "economy/EffectManager.h"
#include "economy/SoundManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "board/BoardController.h"
#include "board/ShowWordSelected.h"
#include "hints/WordHintTileManager.h"
#include "ui/PrefabContainer.h"
#include "ui/ScreenObjManager.h"
#include "ui/Timer.h"
#include "ui/UIAnimation.h"

using engine::Ref;

void WordHexaContainerManager::Awake() {
    if (!rectT) rectT = &rectTransform();
}

WordHexaContainer* WordHexaContainerManager::GetCurrentWordHexaLayer() const { return currentWordHexaLayer.get(); }

std::string WordHexaContainerManager::PositionFileName() const {
    BoardController* game = gameManager.get();
    LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    return LevelPositionCodec::ResourceName(level ? level->ID : 0);
}

// Reset has to come first: it clears positionError_ and pendingBuild_, which this method may set
// again. A failure is only recorded here, and the build routine reports it. When no text is loaded
// datasBoardInLevel stays empty.
void WordHexaContainerManager::SetUp() {
    Reset();
    // Reset leaves these texts alone, so without this line a level whose text fails to load would
    // keep the boards of the level before it.
    datasBoardInLevel.clear();
    if (auto text = engine::Resources::TryLoadText(PositionFileName())) {
        // Each layer decodes its own text when it is set up.
        LevelPositionCodec::Error error;
        if (auto layers = LevelPositionCodec::LayerTexts(*text, &error)) datasBoardInLevel = std::move(*layers);
        else positionError_ = error.ToString();
    }
    // The routine is started only while the object is active. Otherwise pendingBuild_ carries the
    // request over to OnEnable.
    if (gameObject().activeInHierarchy()) {
        StartRoutine(SetUpWordHexaContainer());
    } else {
        pendingBuild_ = true;
    }
}

void WordHexaContainerManager::OnEnable() {
    if (!pendingBuild_) return;
    // Cleared before the start, so that switching the object off and on again does not build the
    // same level twice.
    pendingBuild_ = false;
    StartRoutine(SetUpWordHexaContainer());
}

// Makes the layers in level order, after checks that each end the routine through FailLevel. The
// missing file is tested before the unreadable one, since a missing file sets no positionError_
// and would otherwise show up as a wrong layer count.
engine::Routine WordHexaContainerManager::SetUpWordHexaContainer() {
    co_await engine::EndOfFrame();
    BoardController* game = gameManager.get();
    if (!game) co_return;
    const auto& layers = game->GetAllWordsInLevel();
    engine::Log::Info("GetAllWordsInLevel " + std::to_string(layers.size()));
    // The position file is checked here, after the game screen has been asked for, so that going back
    // to the menu is the last screen change of the frame.
    // With no words the level would sit on an empty board, never won.
    if (const LevelData* level = game->GetCurrentLevelData(); level && level->WordFileFault()) {
        FailLevel(*level->WordFileFault(), level->WordFileName());
        co_return;
    }
    if (!engine::Resources::Exists(PositionFileName())) {
        FailLevel("the position file is missing");
        co_return;
    }
    if (!positionError_.empty()) {
        FailLevel("the position file cannot be read: " + positionError_);
        co_return;
    }
    // Surplus layers in the file are accepted: with 4 texts and 3 word lists, texts 0 to 2 are
    // used and the last is ignored. Fewer texts than word lists would make the loop below read
    // past the end.
    if (datasBoardInLevel.size() < layers.size()) {
        FailLevel("the position file holds " + std::to_string(datasBoardInLevel.size()) + " layers, the level has " +
                  std::to_string(layers.size()));
        co_return;
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        WordHexaContainer* layer = RegisterWordHexaContainer();
        if (!layer) co_return;
        wordHexaContainersInLevel.emplace_back(layer);
        layer->Layer = static_cast<int>(i);
        layer->Setup(datasBoardInLevel[i], layers[i], 0);
        // FailLevel may have run inside Setup. It has then emptied wordHexaContainersInLevel and
        // switched the layers off, so going on would put new layers into a level already given up.
        if (failed_) co_return;
        layer->GetRectT()->SetPosition(kParkPosition);
    }
    // While no layer is current this only works out each layer's fitScale and fitPosition. The
    // layers stay parked until the opening reaches them.
    FitLayers();
}

// Takes the largest scale at which bounds fits area both ways, capped by maxScale, and the
// position that puts the scaled centre of bounds on the centre of area. Bounds of 400 by 500
// centred at (0, 50), in an area of 800 by 600 centred at (0, 0) with a cap of 1.5, give min(2,
// 1.2, 1.5) = 1.2 and position (0, -60). An empty rectangle leaves scale and position as they
// were.
void WordHexaContainerManager::Fit(const engine::Rect& bounds, const engine::Rect& area, float maxScale,
                                   float& scale, engine::Vec2& position) {
    if (bounds.width <= 0 || bounds.height <= 0 || area.width <= 0 || area.height <= 0) return;
    scale = std::min({area.width / bounds.width, area.height / bounds.height, maxScale});
    position = area.center() - bounds.center() * scale;
}

// Raises the bottom edge of the board area over the highest active clue line and lowers it again
// when the clues shrink or go. Returns true only when the edge moved, which LateUpdate takes as a
// reason to refit.
bool WordHexaContainerManager::KeepAboveClues() {
    engine::RectTransform* area = rectT ? rectT.get() : &rectTransform();
    engine::RectTransform* parent = area->parentRect();
    if (!parent) return false;
    // The authored edge is read once, before the first move. Read again later it would be the
    // raised edge, and the area could never come back down.
    if (!authoredBottomKept_) {
        authoredBottomKept_ = true;
        authoredBottom_ = area->offsetMin().y;
    }
    // The highest top edge of a clue line showing, in the parent's units.
    bool any = false;
    float top = 0;
    if (engine::RectTransform* clues = clueLines.get(); clues && clues->gameObject().activeInHierarchy()) {
        for (const auto& child : clues->gameObject().children()) {
            if (!child->activeSelf()) continue;
            const float y = engine::BoundsOf(child->rect().GetWorldCorners(), [&](engine::Vec2 c) {
                                return parent->InverseTransformPoint(c);
                            }).max().y;
            top = any ? std::max(top, y) : y;
            any = true;
        }
    }
    float bottom = authoredBottom_;
    if (any) {
        const engine::Rect p = parent->rect();
        // offsetMin counts from the lower anchor, so the clue top is converted from the parent's
        // units. With a parent from -960 to 960, an anchor of 0 and a clue top at -500, anchorY is
        // -960 and the offset is 460 plus the gap. The max keeps the area from reaching below its
        // authored edge.
        const float anchorY = p.y + area->anchorMin.y * p.height;
        bottom = std::max(bottom, top + kClueGap - anchorY);
    }
    // Never past the top edge: a band of a few units still takes presses and holds a tiny board.
    const float topEdge = area->offsetMax().y + (area->anchorMax.y - area->anchorMin.y) * parent->rect().height;
    // topEdge is measured from the lower anchor just as bottom is, so the two can be compared.
    // With anchors 0 and 1, a parent height of 1920 and a top offset of -200 it is 1720, and
    // bottom stops at 1719.
    bottom = std::min(bottom, topEdge - 1);
    // Differences under half a unit count as no change. Otherwise rounding in the corner
    // conversions could ask for a refit every frame.
    if (std::abs(area->offsetMin().y - bottom) < 0.5f) return false;
    area->SetOffsetMin({area->offsetMin().x, bottom});
    return true;
}

// Sets the top edge of the board area kBannerGap under the banner's lower edge, as an offset from
// the upper anchor. With that anchor at 960 and the banner's edge at 700 the offset is -260 minus
// the gap. Unlike the clue lines, the banner counts whether or not it is active.
bool WordHexaContainerManager::KeepBelowBanner() {
    engine::RectTransform* area = rectT ? rectT.get() : &rectTransform();
    engine::RectTransform* parent = area->parentRect();
    engine::RectTransform* above = banner.get();
    if (!parent || !above) return false;
    const float bottom =
        engine::BoundsOf(above->GetWorldCorners(), [&](engine::Vec2 c) { return parent->InverseTransformPoint(c); }).y;
    const engine::Rect p = parent->rect();
    const float anchorY = p.y + area->anchorMax.y * p.height;
    const float top = bottom - kBannerGap - anchorY;
    if (std::abs(area->offsetMax().y - top) < 0.5f) return false;
    area->SetOffsetMax({area->offsetMax().x, top});
    return true;
}

// Works out the fit of every layer and applies it to those that may be moved now. The banner edge
// is settled before the clue edge because KeepAboveClues limits the bottom by the current top.
void WordHexaContainerManager::FitLayers() {
    KeepBelowBanner();
    KeepAboveClues();
    engine::RectTransform* area = rectT ? rectT.get() : &rectTransform();
    const engine::Rect free = area->rect();
    fittedAreaSize_ = free.size();
    fitPending_ = false;
    for (const auto& layer : wordHexaContainersInLevel) {
        if (!layer) continue;
        // Marked before the bounds test, so that a layer with no dealt tiles does not make
        // LateUpdate refit on every frame.
        layer->fittedDeal = layer->deal;
        engine::Rect bounds;
        if (!layer->TileBounds(bounds)) continue;
        Fit(bounds, free, kMaxFitScale, layer->fitScale, layer->fitPosition);
        // A layer in a scale or fade animation takes its fit when the animation is over.
        const bool current = layer.get() == currentWordHexaLayer.get();
        // During the opening, the layer at WordHexaContainerIndex is the one being shown, which
        // need not be the current layer. It gets its position and full scale even though the state
        // is not NONE.
        const bool opening = (gameState == GameState::ANIMATION_LAYER_BEGIN_GAME ||
                              gameState == GameState::WAIT_RUN_ANIMATION_BEGIN_GAME) &&
                             layer.get() == (WordHexaContainerIndex >= 0 &&
                                                     WordHexaContainerIndex < static_cast<int>(wordHexaContainersInLevel.size())
                                                 ? wordHexaContainersInLevel[WordHexaContainerIndex].get()
                                                 : nullptr);
        const bool resting = gameState == GameState::NONE && currentWordHexaLayer;  // not parked before the opening
        if (!resting && !opening) {
            // Remembers that a fit was stored but not applied. LateUpdate runs the fit again once
            // the state is back to NONE. Before there is a current layer nothing is owed, as the
            // layers are still parked.
            fitPending_ = fitPending_ || currentWordHexaLayer;
            continue;
        }
        // With a fitScale of 1.2 the current or opening layer is drawn at 1.2, and one waiting
        // behind it at 0.8 * 1.2 = 0.96.
        const float s = current || opening ? layer->fitScale : WordHexaContainer::kWaitingScale * layer->fitScale;
        layer->GetRectT()->anchoredPosition = layer->fitPosition;
        layer->GetRectT()->localScale = {s, s, s};
    }
    if (WordHexaContainer* current = currentWordHexaLayer.get()) ScaleContainer = current->fitScale;
}

void WordHexaContainerManager::LateUpdate() {
    bool refit = KeepBelowBanner();
    // KeepAboveClues stands on the left of the || so that it still runs when the banner has
    // already asked for a refit.
    refit = KeepAboveClues() || refit;
    engine::RectTransform* area = rectT ? rectT.get() : &rectTransform();
    refit = refit || !(area->rect().size() == fittedAreaSize_);
    refit = refit || (fitPending_ && gameState == GameState::NONE);
    // A shuffle deals the layer on another of its boards, with tiles elsewhere.
    for (const auto& layer : wordHexaContainersInLevel) refit = refit || (layer && layer->fittedDeal != layer->deal);
    if (refit) FitLayers();
}

// Layers are pooled: wordHexaContainerList keeps each one made here, and an inactive one is handed
// out again before a new one is made. A reused layer still has the links set when it was made.
// Returns null when the template is missing or unsuitable, and the build then stops.
WordHexaContainer* WordHexaContainerManager::RegisterWordHexaContainer() {
    for (auto& layer : wordHexaContainerList) {
        if (layer && !layer->gameObject().activeInHierarchy()) {
            layer->gameObject().SetActive(true);
            return layer.get();
        }
    }
    PrefabContainer* prefabs = PrefabContainer::Instance();
    if (!prefabs || !prefabs->wordHexaContainerPrefab) {
        engine::Log::Error("[WordHexaContainerManager] No layer template");
        return nullptr;
    }
    engine::GameObject* made = scene().Instantiate(prefabs->wordHexaContainerPrefab, gameObject());
    WordHexaContainer* layer = made ? made->GetComponent<WordHexaContainer>() : nullptr;
    if (!layer) {
        engine::Log::Error("[WordHexaContainerManager] The layer template has no WordHexaContainer");
        return nullptr;
    }
    layer->boardManager = this;
    layer->gameManager = gameManager.Peek();
    layer->hintManager = hintManager.Peek();
    for (const auto& tile : layer->wordHexaObjs)
        if (tile) tile->boardManager = this;
    made->SetActive(true);
    made->SetParent(&gameObject(), false);
    wordHexaContainerList.emplace_back(layer);
    return layer;
}

// Starts the opening when the number of reports equals the number of layers in the level. From the
// 0 set by Reset the count is at least 1 here, so a match means that front() exists.
void WordHexaContainerManager::CountWordHexaContainerLoadSuccess() {
    ++countLoadSuccess;
    if (countLoadSuccess != static_cast<int>(wordHexaContainersInLevel.size())) return;
    // Puts the count far from any layer number, so that later reports do not start the opening
    // again. Reset sets it back to 0.
    countLoadSuccess = -9999;
    gameState = GameState::ANIMATION_LAYER_BEGIN_GAME;
    // The opening runs from the last layer down to the first, while play starts at layer 0.
    WordHexaContainerIndex = static_cast<int>(wordHexaContainersInLevel.size()) - 1;
    currentWordHexaContainerIndex = 0;
    currentWordHexaLayer = wordHexaContainersInLevel.front();
    if (currentWordHexaLayer) {
        currentWordHexaLayer->AddWordHexaLayer();
        ScaleContainer = currentWordHexaLayer->fitScale;  // the selection arrows' size
    }
}

// With three layers the opening goes: open 2, hide 2, open 1, hide 1, open 0, then NONE. Each
// start state launches one routine and moves on to its waiting state in the same call, so the
// routine is not launched again next frame.
void WordHexaContainerManager::Update() {
    const int count = static_cast<int>(wordHexaContainersInLevel.size());
    auto layerAt = [&](int i) -> WordHexaContainer* {
        return i >= 0 && i < count ? wordHexaContainersInLevel[i].get() : nullptr;
    };
    switch (gameState) {
        case GameState::NONE:
            break;
        case GameState::ANIMATION_LAYER_BEGIN_GAME:
            if (WordHexaContainer* layer = layerAt(WordHexaContainerIndex)) {
                // Each opened layer goes in front of its siblings, so layer 0, opened last, ends
                // on top.
                layer->gameObject().SetAsLastSibling();
                StartRoutine(layer->AnimationOpenWordHexaBeginGame(WordHexaContainerIndex != 0));
                gameState = GameState::WAIT_RUN_ANIMATION_BEGIN_GAME;
            } else {
                gameState = GameState::NONE;
            }
            break;
        case GameState::WAIT_RUN_ANIMATION_BEGIN_GAME:
            if (WordHexaContainer* layer = layerAt(WordHexaContainerIndex); layer && layer->FinishAnimation) {
                if (WordHexaContainerIndex == 0) {
                    // Hint layers are numbered the other way round: with three board layers, layer
                    // 0 uses hint layer 2 and layer 1 uses hint layer 1. LoadNextWordHexaContainer
                    // follows the same rule.
                    if (WordHintTileManager* hints = hintManager.get())
                        hints->SetCurrentWordHintLayer(count - 1);
                    gameState = GameState::NONE;
                    if (showBoosterButtons) showBoosterButtons();
                } else {
                    layer->FinishAnimation = false;
                    gameState = GameState::ANIMATION_HIDE_LAYER;
                }
            }
            break;
        case GameState::ANIMATION_HIDE_LAYER:
            if (WordHexaContainer* layer = layerAt(WordHexaContainerIndex)) StartRoutine(layer->AnimationHideLayer());
            gameState = GameState::WAIT_RUN_ANIMATION_HIDE_LAYER;
            break;
        case GameState::WAIT_RUN_ANIMATION_HIDE_LAYER:
            if (WordHexaContainer* layer = layerAt(WordHexaContainerIndex); layer && layer->FinishAnimation) {
                layer->FinishAnimation = false;
                --WordHexaContainerIndex;
                gameState = GameState::ANIMATION_LAYER_BEGIN_GAME;
            }
            break;
        case GameState::ANIMATION_SHOW_NEXT_LAYER:
            if (currentWordHexaLayer) StartRoutine(currentWordHexaLayer->AnimationNextLayer());
            gameState = GameState::WAIT_RUN_ANIMATION_NEXT_LAYER;
            break;
        case GameState::WAIT_RUN_ANIMATION_NEXT_LAYER:
            if (currentWordHexaLayer && currentWordHexaLayer->FinishAnimation) {
                if (showBoosterButtons) showBoosterButtons();
                gameState = GameState::NONE;
            }
            break;
    }
}

// Moves play to the next layer, or wins the game when the index passes the last one: with three
// layers, the call that raises it to 3 wins.
void WordHexaContainerManager::LoadNextWordHexaContainer() {
    ++currentWordHexaContainerIndex;
    if (EffectManager* effects = EffectManager::Instance()) effects->HideAllArrowDirection();
    const int count = static_cast<int>(wordHexaContainersInLevel.size());
    if (currentWordHexaContainerIndex >= count) {
        if (BoardController* game = gameManager.get()) game->WinGame();
        return;
    }
    if (WordHintTileManager* hints = hintManager.get())
        hints->SetCurrentWordHintLayer(count - 1 - currentWordHexaContainerIndex);
    if (BoardController* game = gameManager.get()) game->GetDataInGame().wordHintTileShowPosition = 0;
    currentWordHexaLayer = wordHexaContainersInLevel[currentWordHexaContainerIndex];
    if (currentWordHexaLayer) currentWordHexaLayer->AddWordHexaLayer();
    // Called before the state changes. Once the state is ANIMATION_SHOW_NEXT_LAYER, FitLayers
    // would only store the fits and leave the placing until the animation is over.
    FitLayers();
    gameState = GameState::ANIMATION_SHOW_NEXT_LAYER;
}

void WordHexaContainerManager::RemoveWordHexaContainerInLevel(WordHexaContainer* layer) {
    std::erase_if(wordHexaContainersInLevel, [&](const Ref<WordHexaContainer>& l) { return l.get() == layer; });
    // Every dropped layer would schedule its own check; one per set-up, or an all-found level is won
    // once per layer.
    if (emptyLevelCheckScheduled_) return;
    emptyLevelCheckScheduled_ = true;
    // The list can be empty for a moment during a build, when the first layer is dropped before
    // the second is added. The delay lets the build loop finish, and the list is then looked at
    // afresh.
    Timer::Schedule(this, 0.2f, [this] {
        if (!wordHexaContainersInLevel.empty()) return;
        if (BoardController* game = gameManager.get()) game->WinGame();
    });
}

// Forgets the chain and its arrows only. The tiles' selected state and the game's own letters are
// not touched here.
void WordHexaContainerManager::ClearSelectWord() {
    wordHexaSelectedContainer.clear();
    if (EffectManager* effects = EffectManager::Instance()) effects->HideAllArrowDirection();
}

void WordHexaContainerManager::Reset() {
    wordHexaContainersInLevel.clear();
    wordHexaSelectedContainer.clear();
    wordHexaSelected.reset();
    countLoadSuccess = 0;
    // Walks the pool and not the level's list, which is already empty here and would lack layers
    // dropped earlier. Switching a layer off is what makes it free for RegisterWordHexaContainer.
    for (auto& layer : wordHexaContainerList) {
        if (!layer) continue;
        // A fade or scale cut short would resume when the object is reused and undo the values below.
        UIAnimation::DestroyAllAnimations(&layer->gameObject());
        layer->canvasGroup()->alpha = 1.0f;
        layer->GetRectT()->localScale = {layer->fitScale, layer->fitScale, layer->fitScale};
        layer->gameObject().SetActive(false);
    }
    gameState = GameState::NONE;
    currentWordHexaLayer.reset();
    pendingBuild_ = false;
    failed_ = false;
    emptyLevelCheckScheduled_ = false;
    positionError_.clear();
    StopAllRoutines();
}

void WordHexaContainerManager::FailLevel(const std::string& why) { FailLevel(why, PositionFileName()); }

// Gives the level up: logs the reason, stops play, shows the menu and leaves the manager with no
// layers. The order matters, because a Reset caused by the screen change would clear failed_ if it
// were set earlier.
void WordHexaContainerManager::FailLevel(const std::string& why, const std::string& file) {
    BoardController* game = gameManager.get();
    LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    engine::Log::Error("[WordHexaContainerManager] Level " + std::to_string(level ? level->ID : 0) + ": " + why + " (" +
                       file + ")");
    // With Play off the pointer handlers return at once.
    if (game) game->Play = false;
    // Leaving the game screen resets the board; the marks below come after it, so that the build
    // routine this may run inside sees them and ends.
    if (auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance()) screens->Show("menu");
    failed_ = true;
    // Not Reset: this may run inside the build routine, which must not stop itself.
    for (auto& layer : wordHexaContainerList)
        if (layer) layer->gameObject().SetActive(false);
    wordHexaContainersInLevel.clear();
    wordHexaSelectedContainer.clear();
    currentWordHexaLayer.reset();
    gameState = GameState::NONE;
    countLoadSuccess = -9999;
}

// ---- touch selection ----

void WordHexaContainerManager::OnPointerDown(engine::PointerEventData& e) {
    BoardController* game = gameManager.get();
    if (!game || !game->Play) return;
    // Letters typed and left standing: the finger starts a word of its own.
    if (!wordHexaSelectedContainer.empty()) EndSelection();
    // GetTouchPosition also moves touchPoint, which is where SelectWordHexa reads the finger from,
    // so it has to run first.
    SelectWordHexa(GetTouchPosition(e.position));
}

void WordHexaContainerManager::OnDrag(engine::PointerEventData& e) {
    BoardController* game = gameManager.get();
    if (!game || !game->Play) return;
    SelectWordHexa(GetTouchPosition(e.position));
}

void WordHexaContainerManager::OnPointerUp(engine::PointerEventData&) {
    BoardController* game = gameManager.get();
    if (!game || !game->Play) return;
    EndSelection();
}

// Ends a try: the game is told to drop its selection, the chain is emptied and the arrows are
// hidden. The letters are gathered before SelectedWrongWord, so the banner shakes the try as it
// stood at the release.
void WordHexaContainerManager::EndSelection() {
    BoardController* game = gameManager.get();
    // Letters still selected at the release spell no word left to find (a word is taken on its last
    // letter); two or more are a try the player should see rejected. One is only a touch.
    std::string tried;
    if (game && game->wordsHexaSelected.size() >= 2)
        for (const auto& [tile, letter] : game->wordsHexaSelected) tried += letter;
    if (game) game->SelectedWrongWord();
    // A bonus word is no wrong try: the banner flashes it instead.
    if (!tried.empty())
        if (ShowWordSelected* banner = wordBanner.get(); banner && !banner->IsFlashing()) banner->Shake(tried);
    wordHexaSelectedContainer.clear();
    if (EffectManager* effects = EffectManager::Instance()) effects->HideAllArrowDirection();
}

engine::Vec2 WordHexaContainerManager::GetTouchPosition(engine::Vec2 screenPosition) {
    const engine::Vec2 world = engine::EventSystem::Of(scene()).ScreenToWorld(screenPosition);
    // The marker is made on the first touch and then reused. Its zero size means it covers no part
    // of the board.
    if (!touchPoint) {
        engine::GameObject* marker = gameObject().CreateChild("TouchPoint");
        marker->rect().sizeDelta = {0, 0};
        touchPoint = marker;
    }
    touchPoint->rect().SetPosition(engine::Vec3(world));
    return world;
}

// Takes the open tile nearest to touchPoint within 99 world units and then extends the chain,
// shortens it or leaves it alone. It runs on each drag event, so meeting the same tile many times
// must change nothing.
void WordHexaContainerManager::SelectWordHexa(engine::Vec2) {
    wordHexaSelected.reset();
    WordHexaContainer* layer = currentWordHexaLayer.get();
    if (!layer || !touchPoint) return;
    const engine::Vec2 touch = touchPoint->rect().position().xy();
    WordHexaObj* best = nullptr;
    float bestDistance = 99.0f;
    for (const auto& tile : layer->GetWordHexaObjsInGame()) {
        // Tiles of found words have left the board; they cannot be picked again.
        if (!tile || tile->isCompleted) continue;
        if (!best) best = tile.get();
        const float d = engine::Vec2::Distance(tile->GetRectT()->position().xy(), touch);
        if (d < bestDistance) {
            bestDistance = d;
            best = tile.get();
        }
    }
    if (!best) return;
    wordHexaSelected = best;
    WordHexaObj* t = best;
    const int n = static_cast<int>(wordHexaSelectedContainer.size());
    auto at = std::find_if(wordHexaSelectedContainer.begin(), wordHexaSelectedContainer.end(),
                           [&](const Ref<WordHexaObj>& r) { return r.get() == t; });
    if (at != wordHexaSelectedContainer.end()) {
        if (n < 2) return;
        // Only the tile before the last one undoes a step. In a chain A, B, C, touching C (index
        // 2) does nothing, touching B (index 1, which is n - 2) removes C, and touching A (index
        // 0) is ignored.
        if (at - wordHexaSelectedContainer.begin() != n - 2) return;
        ShortenSelection();
        return;
    }
    // Any open tile can start a chain. A later one must connect to the last tile, so a drag that
    // jumps over a gap adds nothing.
    if (n > 0) {
        WordHexaObj* previous = wordHexaSelectedContainer.back().get();
        if (!previous || !previous->CanConnect(t)) return;
    }
    ExtendSelection(t);
}

// Adds t to the end of the chain without checking that it connects or is already there;
// SelectWordHexa does that before calling.
void WordHexaContainerManager::ExtendSelection(WordHexaObj* t) {
    if (!t) return;
    if (!wordHexaSelectedContainer.empty()) {
        if (WordHexaObj* previous = wordHexaSelectedContainer.back().get()) {
            engine::Vec3 d = t->GetRectT()->position() - previous->GetRectT()->position();
            d.z = 0;
            const float length = d.Length();
            // The arrow gets a direction of length 1: an offset of (3, 4) becomes (0.6, 0.8). Two
            // tiles at the same place would give length 0, and the test avoids dividing by it.
            if (length > 0) d = d * (1.0f / length);
            previous->ShowArrowDirection(d);
        }
    }
    t->SetSelected(true, false);
    wordHexaSelectedContainer.emplace_back(t);
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->TileSelectSound(static_cast<int>(wordHexaSelectedContainer.size()));
    // Told last, when the chain already holds t and its arrow and sound are done, since this
    // letter may complete a word.
    if (BoardController* game = gameManager.get()) game->ShowWord(t, false);
}

// Takes the last tile off the chain and tells the game to remove its letter.
void WordHexaContainerManager::ShortenSelection() {
    if (wordHexaSelectedContainer.empty()) return;
    WordHexaObj* last = wordHexaSelectedContainer.back().get();
    // A tile of a word accepted during this drag is already on its way to the hint panel.
    if (last && !last->isCompleted) last->SetSelected(false, false);
    const std::size_t n = wordHexaSelectedContainer.size();
    // The arrow of the tile before pointed at the one being removed. n is read before pop_back, so
    // n - 2 is that tile.
    if (n >= 2)
        if (WordHexaObj* before = wordHexaSelectedContainer[n - 2].get()) before->HideArrow();
    if (BoardController* game = gameManager.get(); game && last) game->RemoveWord(last);
    wordHexaSelectedContainer.pop_back();
}
