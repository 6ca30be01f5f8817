#pragma once
#include <string>
#include <utility>
#include <vector>

#include "board/WordHexaLayerMap.h"
#include "engine/core/Object.h"
#include "model/GameSession.h"
#include "model/LevelData.h"
#include "save/DataInGame.h"
#include "save/WordData.h"
#include "ui/MonoHandler.h"

class WordHexaObj;

// The game controller as the board, its keyboard play and the boosters see it: the session of the
// level in play, whether play is on, and the word check a selection goes through. The controller
// above the board implements it and the scene set-up hands it to the board's parts.
class BoardController : public MonoHandler {
public:
    bool Play = false;  // a level is in play: the board takes touches and boosters act
    // The tiles selected so far with their letters, in selection order.
    std::vector<std::pair<engine::Ref<WordHexaObj>, std::string>> wordsHexaSelected;

    virtual GameSession& Session() const = 0;
    LevelData* GetCurrentLevelData() const { return Session().CurrentLevel(); }
    const std::vector<std::vector<WordData*>>& GetAllWordsInLevel() const { return Session().Layers(); }
    DataInGame& GetDataInGame() const { return Session().Profile(); }

    virtual void AddWordHexaLayer(const WordHexaLayerMap& map) = 0;
    virtual void ShowWord(WordHexaObj* wordHexa, bool useBooster) = 0;
    virtual void RemoveWord(WordHexaObj* wordHexa) = 0;
    virtual void SelectedWrongWord() = 0;
    virtual void WinGame() = 0;
    // Whether the gold covers `value`; the gold counter pulses when it does not.
    virtual bool CanBuy(int value) = 0;
};
