#pragma once
#include <string>

#include "model/LevelData.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

class GameManager;

// One level's button in an open pack: plays the level unless it is locked.
class LevelItem : public MonoHandler {
public:
    ENGINE_COMPONENT(LevelItem)

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> levelTextShadow;  // the number's drop shadow, when the art has one
    engine::Ref<engine::Image> levelIcon;  // authored art, never changed here
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::GameObject> completedObj;  // the done mark of a completed level
    Link<GameManager> gameManager;  // handed over by the pack row that makes the button
    const LevelData* levelData = nullptr;  // an entry of the catalogue, which lives as long as the scene
    bool isLocked = true;
    bool isComplete = false;

    // A locked button's tap says what opens it.

    // Only the next level to play and the completed ones can be played.
    void SetUp(const LevelData& level);
    void OnEventClicked();
    // What a tap on this button says when it is locked.
    std::string LockedNotice() const;
    // "Win level N to unlock" for `level`.
    static std::string WinToUnlock(int level);
};
