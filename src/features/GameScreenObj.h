#pragma once
#include "ui/Link.h"
#include "ui/ScreenObj.h"

class GameManager;
class WordHexaContainerManager;

// The game screen ("game"): the board, the hint panel and the objects that only show during play.
class GameScreenObj : public ScreenObjFrameWork::ScreenObj {
public:
    ENGINE_COMPONENT(GameScreenObj)

    Link<GameManager> gameManager;
    Link<WordHexaContainerManager> boardManager;

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;

private:
    // Hiding resets the board. Coming back to this screen without a new set-up in between (back from
    // the level list, say) would show an empty board, so the level is set up again.
    bool boardReset_ = false;
    int setUpsAtReset_ = 0;
};
