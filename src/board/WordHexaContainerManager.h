#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Routine.h"
#include "board/WordHexaBoard.h"
#include "ui/Link.h"

class BoardController;
class ShowWordSelected;
class WordHexaContainer;
class WordHexaObj;
class WordHintTileManager;

enum class GameState {
    NONE = 0,
    ANIMATION_LAYER_BEGIN_GAME = 1,
    WAIT_RUN_ANIMATION_BEGIN_GAME = 2,
    ANIMATION_HIDE_LAYER = 3,
    WAIT_RUN_ANIMATION_HIDE_LAYER = 4,
    ANIMATION_SHOW_NEXT_LAYER = 5,
    WAIT_RUN_ANIMATION_NEXT_LAYER = 6,
};

// The board manager: builds a level's layers, runs the game-state machine, moves play between layers,
// and turns the pointer on the board area into a path of selected tiles.
class WordHexaContainerManager : public WordHexaBoard,
                                 public engine::IPointerDownHandler,
                                 public engine::IInitializePotentialDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IPointerUpHandler {
public:
    ENGINE_COMPONENT(WordHexaContainerManager)

    engine::Ref<engine::RectTransform> rectT;  // the board area
    // The clue list under the board: the area's bottom edge is kept above its top line, however
    // tall larger text or a long list makes it. Unset: the area is the board's own rectangle.
    engine::Ref<engine::RectTransform> clueLines;
    static constexpr float kClueGap = 6;
    // The word banner above the board: the area's top edge is kept just below it, wherever the hint
    // panel over it leaves it. Unset: the top edge is the board's own.
    engine::Ref<engine::RectTransform> banner;
    static constexpr float kBannerGap = 4;
    // A layer of a few tiles is not blown up past this scale of the template's tiles.
    static constexpr float kMaxFitScale = 1.5f;
    Link<BoardController> gameManager;
    Link<WordHintTileManager> hintManager;  // also handed to each layer it makes
    Link<ShowWordSelected> wordBanner;      // shows a released wrong try
    std::function<void()> showBoosterButtons;  // once a layer is in play and waits for the player
    std::vector<engine::Ref<WordHexaContainer>> wordHexaContainerList;  // pool
    std::vector<engine::Ref<WordHexaContainer>> wordHexaContainersInLevel;
    GameState gameState = GameState::NONE;
    std::vector<std::string> datasBoardInLevel;
    engine::Ref<WordHexaContainer> currentWordHexaLayer;
    int countLoadSuccess = 0;
    int WordHexaContainerIndex = 0;
    int currentWordHexaContainerIndex = 0;

    engine::Ref<engine::GameObject> touchPoint;
    std::vector<engine::Ref<WordHexaObj>> wordHexaSelectedContainer;
    engine::Ref<WordHexaObj> wordHexaSelected;

    // World position where layers wait, outside the view, until their opening brings them in.
    static constexpr engine::Vec3 kParkPosition{9999, 9999, 0};

    void SetUp();
    void Reset();
    engine::Routine SetUpWordHexaContainer();
    WordHexaContainer* RegisterWordHexaContainer();
    void CountWordHexaContainerLoadSuccess() override;
    void LoadNextWordHexaContainer() override;
    void RemoveWordHexaContainerInLevel(WordHexaContainer* layer) override;
    void ClearSelectWord() override;

    void Update() override;

    void OnPointerDown(engine::PointerEventData& e) override;
    // Every movement counts: a drag across tiles must not wait for the engine's drag threshold.
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    engine::Vec2 GetTouchPosition(engine::Vec2 screenPosition);
    void SelectWordHexa(engine::Vec2 touchPosition);

    // The selection steps a drag is made of, shared with keyboard play so that both look, sound and
    // check words alike. Extend appends a tile (the caller has checked that it joins the path);
    // Shorten drops the last tile; EndSelection is what a release does.
    void ExtendSelection(WordHexaObj* tile);
    void ShortenSelection();
    void EndSelection();

    WordHexaContainer* GetCurrentWordHexaLayer() const override;
    // Works out every layer's fit into the free area again and puts the layers that rest (not in an
    // animation) at it. Called when a layer is dealt or comes into play, and when the area changes.
    void FitLayers();
    // The scale and anchored position at which `bounds` (a layer's tiles, in its own units) fill
    // `area` (in the board's units), centred, at most `maxScale`.
    static void Fit(const engine::Rect& bounds, const engine::Rect& area, float maxScale, float& scale,
                    engine::Vec2& position);
    void LateUpdate() override;
    const std::vector<engine::Ref<WordHexaContainer>>& GetWordHexaContainersInLevel() const {
        return wordHexaContainersInLevel;
    }

    // The level's files (the position file unless `file` names another) could not serve the board:
    // logged with the level and the file, and the player is sent back to the menu instead of facing a
    // broken board.
    void FailLevel(const std::string& why) override;
    void FailLevel(const std::string& why, const std::string& file);
    // Resource name of the current level's position file.
    std::string PositionFileName() const;

    void OnEnable() override;
    void Awake() override;

private:
    // SetUp on a hidden board starts the build when the board is shown.
    bool pendingBuild_ = false;
    bool failed_ = false;
    bool emptyLevelCheckScheduled_ = false;
    std::string positionError_;  // why the level's position file could not be decoded
    // Keeps the board's edges between the banner and the clue list's top line; true when one moved.
    bool KeepAboveClues();
    bool KeepBelowBanner();
    bool authoredBottomKept_ = false;
    float authoredBottom_ = 0;  // offsetMin.y as built
    engine::Vec2 fittedAreaSize_{-1, -1};
    bool fitPending_ = false;  // a fit worked out during an animation, not yet put on its layer
};
