#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "features/AchievementGroup.h"

class AchievementPopUp;
class AchievementScreenObj;
class MenuScreenObj;
class PrefabContainer;
namespace PopUpFrameWork {
class PopupManager;
}

constexpr std::string_view kAchievementsPath = "config/achievements";

// The authored achievement groups. Each tier's kind and number are taken from its place in the file;
// a target below 1 becomes 1. A missing or broken file, a kind that is not a known one or comes
// twice, or a group without tiers is logged and left out.
std::vector<AchievementGroup> LoadAchievementGroups(std::string_view path = kAchievementsPath);

// The achievements screen "achievements" under `canvas`, its row template in `prefabs`, and the
// menu's achievements button beside the badge.
AchievementScreenObj* BuildAchievementScreen(engine::GameObject& canvas, PrefabContainer& prefabs, MenuScreenObj& menu);

// The announcement popup "achievement" under `canvas`, listed with `popups`; build it after the other
// popups, so that it shows above them.
AchievementPopUp* BuildAchievementPopup(engine::GameObject& canvas, AchievementScreenObj& screen,
                                        PopUpFrameWork::PopupManager& popups);
