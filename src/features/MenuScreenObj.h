#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/Link.h"
#include "ui/ScreenObj.h"

class AchievementScreenObj;

// The title screen ("menu"): the play button that names the next level, and the achievements badge.
class MenuScreenObj : public ScreenObjFrameWork::ScreenObj {
public:
    ENGINE_COMPONENT(MenuScreenObj)

    engine::Ref<engine::GameObject> notifAchievementObj;
    engine::Ref<engine::Text> inforAchievement;
    engine::Ref<engine::Text> playLevelText;  // the play button's "Level N"
    Link<AchievementScreenObj> achievements;  // a scene without them shows no badge

    void Start() override;
    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void ShowAchievementNotifi();
    void OnEventPlay();
    // "Level N" of the level the play button starts.
    std::string NextLevelLabel() const;
};
