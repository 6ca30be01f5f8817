#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/WordHexaLayerMap.h"
#include "levels/LevelPositionCodec.h"
#include "levels/WordHexaCell.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Routine.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

struct WordData;
struct WordHintLayer;
class BoardController;
class WordHexaBoard;
class WordHexaObj;
class WordHintTileManager;

// One board layer: a copy of the layer template whose tiles show the letters of one stored board.
class WordHexaContainer : public MonoHandler {
public:
    ENGINE_COMPONENT(WordHexaContainer)

    // Set by the board manager when it makes the layer.
    Link<WordHexaBoard> boardManager;
    Link<BoardController> gameManager;
    Link<WordHintTileManager> hintManager;
    std::vector<WordHexaCell> wordHexaCells;
    std::vector<engine::Ref<WordHexaObj>> wordHexaObjs;  // every template tile, authored order
    std::vector<engine::Ref<WordHexaObj>> wordHexaObjsInGame;
    std::vector<WordData*> wordDatas;  // shared with the level
    std::shared_ptr<WordHintLayer> wordHintLayer;
    WordHexaLayerMap wordHexasLayer;
    int totalCharRemainInLevel = 0;
    std::string dataGrid;
    int wordHexaIndex = 0;

    int Layer = 0;
    // Where the board manager fits this layer so that its own tiles fill the free board area: its
    // scale and its anchored position in the area. A layer waiting behind the one in play is drawn
    // smaller (kWaitingScale of its fit) at the same place.
    float fitScale = 1.0f;
    engine::Vec2 fitPosition{0, 0};
    static constexpr float kWaitingScale = 0.8f;
    int deal = 0;        // bumped each time tiles are placed
    int fittedDeal = -1;  // the deal the fit above was worked out for
    engine::Rect dealtBounds;
    bool dealtAny = false;
    // The box around the tiles the board was dealt with (words found before it was dealt left out),
    // in the layer's own units around its centre; false when none was dealt. Finding words does not
    // shrink it: the tiles left stay where the finger expects them.
    bool TileBounds(engine::Rect& bounds) const;
    bool LoadSuccess = false;
    bool FinishAnimation = false;
    float DurationLoadShuffleSuccess = 0.0f;

    void Setup(const std::string& data, const std::vector<WordData*>& wordDatas, int dataIndex);
    void SetupWordHexa();
    void Reset();
    void RemoveWordHexaFound(WordHexaObj* wordHexaObj);
    void SetTargetMoveWordHexaObj();
    void CreateWordSuggest();
    void VisibleWordHexaObj(bool visible);
    void AddWordHexaLayer();

    // Layer routines; the board manager starts them on itself and polls FinishAnimation.
    engine::Routine AnimationOpenWordHexaBeginGame(bool hide);
    engine::Routine AnimationHideLayer();
    engine::Routine AnimationNextLayer();
    engine::Routine AnimationShuffle(bool loadGirdSuccess);
    void Shuffle();
    // Started on the booster manager: trails to every remaining tile, each selecting it on arrival.
    engine::Routine BoosterShowFullWordOnLayer(engine::Vec3 position);

    const std::vector<WordData*>& GetWordData() const { return wordDatas; }
    const std::vector<engine::Ref<WordHexaObj>>& GetWordHexaObjsInGame() const { return wordHexaObjsInGame; }
    const std::vector<engine::Ref<WordHexaObj>>& GetWordHexaObjs() const { return wordHexaObjs; }
    engine::RectTransform* GetRectT();
    engine::CanvasGroup* canvasGroup();

    // Reads the cells of board `dataIndex` of a layer string, leaving out words already found.
    // Only that board is decoded, unless `boards` asks for every board text of the layer. A board
    // index past the end, or a text that cannot be decoded, yields no cells and the fault through
    // `error` (its layer unset).
    static std::vector<WordHexaCell> ReadBoard(const std::string& data, const std::vector<WordData*>& words,
                                               int dataIndex, std::vector<std::string>* boards = nullptr,
                                               LevelPositionCodec::Error* error = nullptr);

    void SetTouchSwitch(bool on);
    // Bumped by Reset: a booster reveal started before it (on another component) ends itself.
    int boosterGeneration = 0;

private:
    // Why the decoded cells could not make a winnable board (a cell on no tile of the template, two
    // letters on one tile, a letter that is not its word's); empty when they can.
    std::string CellFault() const;
    engine::Ref<engine::RectTransform> rectT_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
};
