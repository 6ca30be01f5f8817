#pragma once
#include "config/LinkSettings.h"
#include "engine/scene/GameObject.h"

class GameScreenObj;
class MenuScreenObj;
class QuitPopup;
class RatePrompt;
class ScreenNotice;
class SettingPopup;
class ShareAction;

// The store-page addresses, config/links.json.
using LinkSettings = config::LinkSettings;

// The title screen "menu" under `canvas`: the game's name, the play button, room for the daily
// challenge and achievements buttons, and the achievements badge.
MenuScreenObj* BuildMenuScreen(engine::GameObject& canvas);

// Makes `screen` the game screen "game".
GameScreenObj* MakeGameScreen(engine::GameObject& screen);

// The settings drawer's one instance under `managers`, with the share action beside it.
SettingPopup* BuildSettingPopup(engine::GameObject& managers, const LinkSettings& links, ScreenNotice* notice);
// A gear and its drawer of buttons (music, sound, levels, rate, share) on one screen.
void BuildSettingsSet(engine::GameObject& screen, SettingPopup& settings);

// The rate dialog, inactive until shown; the caller lists it with the popup manager.
RatePrompt* BuildRatePopup(engine::GameObject& canvas, const LinkSettings& links);

// The question before quitting from the menu in a window ("quit"), inactive until shown; the caller
// lists it with the popup manager.
QuitPopup* BuildQuitPopup(engine::GameObject& canvas);

// The short notice line near the bottom of the screen, inactive until used.
ScreenNotice* BuildNotice(engine::GameObject& canvas);
