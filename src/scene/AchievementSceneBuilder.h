#pragma once
#include <vector>

#include "config/AchievementSettings.h"
#include "engine/scene/GameObject.h"
#include "features/AchievementGroup.h"

class AchievementPopUp;
class GameSession;
class AchievementScreenObj;
class MenuScreenObj;
class PrefabContainer;
namespace PopUpFrameWork {
class PopupManager;
}

// The groups the screen shows, from the authored settings: each tier takes its kind and its number
// from its place in the file.
std::vector<AchievementGroup> AchievementGroupsFrom(const config::AchievementSettings& settings);

// The achievements screen "achievements" under `canvas` with the authored `groups`, its row template
// in `prefabs`, and the menu's achievements button beside the badge.
AchievementScreenObj* BuildAchievementScreen(engine::GameObject& canvas, PrefabContainer& prefabs, MenuScreenObj& menu,
                                             const config::AchievementSettings& groups);

// The announcement popup "achievement" under `canvas`, listed with `popups`; build it after the other
// popups, so that it shows above them.
AchievementPopUp* BuildAchievementPopup(engine::GameObject& canvas, AchievementScreenObj& screen,
                                        PopUpFrameWork::PopupManager& popups);

// Counts the activity `session` reports on the achievements of this scene, for as long as `screen`
// lives: a scene built again on the same session counts each report once.
void CountAchievementActivity(GameSession& session, AchievementScreenObj& screen);
