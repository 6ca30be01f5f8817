#include "scene/GameScene.h"

#include <memory>
#include <string>

#include "board/WordHexaContainerManager.h"
#include "config/Settings.h"
#include "board/BoosterManager.h"
#include "engine/ui/Canvas.h"
#include "economy/SpriteManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "features/AchievementScreenObj.h"
#include "features/BonusJar.h"
#include "features/DailyChallenge.h"
#include "features/DailyGiftPopup.h"
#include "features/WinPopup.h"
#include "features/GameScreenObj.h"
#include "features/LevelsScreenObj.h"
#include "features/MenuScreenObj.h"
#include "features/Rate.h"
#include "features/SettingPopup.h"
#include "features/Tutorial.h"
#include "game/GameManager.h"
#include "platform/RatePrompt.h"
#include "scene/AccessibilitySceneBuilder.h"
#include "scene/AchievementSceneBuilder.h"
#include "scene/BoardSceneBuilder.h"
#include "scene/BoosterSceneBuilder.h"
#include "scene/DailySceneBuilder.h"
#include "scene/GameConfig.h"
#include "scene/AdsSceneBuilder.h"
#include "scene/HintSceneBuilder.h"
#include "scene/LevelsSceneBuilder.h"
#include "scene/SafeAreaSceneBuilder.h"
#include "scene/ScreenSceneBuilder.h"
#include "scene/TutorialSceneBuilder.h"
#include "ui/LargeTextArea.h"
#include "ui/PopupManager.h"
#include "ui/PrefabContainer.h"
#include "ui/QuitPopup.h"
#include "ui/ScreenNotice.h"
#include "ui/ScreenObjManager.h"

namespace {

// What the areas hand to one another while the tree is built.
struct SceneParts {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* managers = nullptr;
    engine::GameObject* header = nullptr;
    engine::GameObject* gameScreen = nullptr;
    PopUpFrameWork::PopupManager* popups = nullptr;
    engine::GameObject* screenManager = nullptr;
    MenuScreenObj* menu = nullptr;
    GameScreenObj* game = nullptr;
    LevelsScreenObj* levels = nullptr;
    AchievementScreenObj* achievements = nullptr;
    config::Settings settings;  // every settings file, read once
    engine::Text* textInfors[2] = {nullptr, nullptr};
    engine::Text* goldText = nullptr;
    engine::RectTransform* goldContainer = nullptr;
    engine::RectTransform* goldIconPoint = nullptr;
    engine::RectTransform* freeGoldPoint = nullptr;
    BonusJar* bonusJar = nullptr;
    HintArea hints;
    engine::GameObject* board = nullptr;
    WordHexaContainerManager* boardManager = nullptr;
    BoosterManager* boosters = nullptr;
    DailyPopups daily;
    DailyChallenge* dailyChallenge = nullptr;
    Tutorial* tutorial = nullptr;
    SettingPopup* settingsDrawer = nullptr;
    // For buttons made before the controller; filled in when it is.
    std::shared_ptr<Link<GameManager>> controller = std::make_shared<Link<GameManager>>();
};

engine::GameObject* Child(engine::GameObject* parent, const char* name) { return parent->CreateChild(name); }

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size, float fontSize) {
    engine::GameObject* obj = Child(parent, name);
    obj->rect().anchoredPosition = pos;
    obj->rect().sizeDelta = size;
    auto* text = obj->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    return text;
}

engine::Image* Picture(engine::GameObject* obj, const char* art) {
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = SpriteManager::LoadArt(art);
    image->raycastTarget = false;
    return image;
}

void BuildCanvas(engine::Scene& scene, SceneParts& parts) {
    parts.canvas = scene.CreateObject("Canvas");
    parts.canvas->AddComponent<engine::Canvas>();
    engine::GameObject* background = Child(parts.canvas, "Background");
    background->rect().Stretch();
    Picture(background, "background");
}

// The popup manager comes first: the game controller's creation step may already open the gift.
// The screen manager's object is made here and its component last of all (BuildScreenManager): its
// start-up hides every screen and shows the menu, which reads the controller's loaded profile.
void BuildManagers(SceneParts& parts) {
    parts.managers = Child(parts.canvas, "Managers");
    parts.popups = Child(parts.managers, "PopupManager")->AddComponent<PopUpFrameWork::PopupManager>();
    parts.screenManager = Child(parts.managers, "ScreenObjManager");
    parts.boosters = Child(parts.managers, "BoosterManager")->AddComponent<BoosterManager>();
}

// Header strip along the top: two info lines on the left, the gold counter on the right.
void BuildHeader(SceneParts& parts) {
    engine::GameObject* header = parts.header = Child(parts.canvas, "Header");
    header->rect().SetAnchors({0, 1}, {1, 1});
    header->rect().pivot = {0.5f, 1};
    header->rect().sizeDelta = {0, 200};
    header->rect().anchoredPosition = {0, 0};

    // Right of the settings gear in the top-left corner, clear of the bonus jar: a long level name
    // shrinks to its one line.
    parts.textInfors[0] = Label(header, "TextInfor0", {-175, -60}, {370, 70}, 56);
    parts.textInfors[1] = Label(header, "TextInfor1", {-175, -130}, {370, 60}, 40);
    for (engine::Text* info : parts.textInfors) {
        info->wrap = false;
        info->bestFit = true;
        info->minFontSize = 24;
    }
    // Larger text makes both lines taller: they move apart instead of into each other, the second
    // staying clear of the hint panel under it.
    parts.textInfors[0]->gameObject().AddComponent<LargeTextArea>()->shift = {0, 10};
    parts.textInfors[1]->gameObject().AddComponent<LargeTextArea>()->shift = {0, 1};

    engine::GameObject* gold = Child(header, "GoldContainer");
    gold->rect().SetAnchors({1, 0.5f}, {1, 0.5f});  // with the right edge, as the gear is with the left
    gold->rect().anchoredPosition = {380 - 540, -90};
    gold->rect().sizeDelta = {260, 90};
    Picture(gold, "banner_word")->color = {1, 1, 1, 0.9f};
    parts.goldContainer = &gold->rect();
    engine::GameObject* icon = Child(gold, "GoldIcon");
    icon->rect().anchoredPosition = {-95, 0};
    icon->rect().sizeDelta = {84, 84};
    Picture(icon, "coin");
    parts.goldIconPoint = &icon->rect();
    parts.goldText = Label(gold, "GoldText", {30, 0}, {180, 80}, 48);

    parts.freeGoldPoint = BuildFreeGoldButton(*header, parts.controller);

    // The bonus jar, left of the free-gold button: a star over its count.
    engine::GameObject* jar = Child(header, "BonusJar");
    jar->rect().anchoredPosition = {72, -90};
    jar->rect().sizeDelta = {100, 116};
    parts.bonusJar = jar->AddComponent<BonusJar>();
    engine::GameObject* star = Child(jar, "Star");
    star->rect().anchoredPosition = {0, 16};
    star->rect().sizeDelta = {70, 70};
    Picture(star, "star");
    parts.bonusJar->icon = &star->rect();
    parts.bonusJar->countText = Label(jar, "Count", {0, -38}, {110, 52}, 30);
    parts.bonusJar->countText->alignment = engine::TextAnchor::MiddleCenter;
}

// The game screen: hint panel, selected-word banner, clue lines and the board.
void BuildGameScreen(engine::Scene& scene, SceneParts& parts) {
    engine::GameObject* screen = parts.gameScreen = Child(parts.canvas, "Game");
    screen->rect().Stretch();
    parts.game = MakeGameScreen(*screen);
    parts.hints = BuildHintArea(scene, *screen);
    parts.boardManager = BuildBoardArea(scene, *screen);
    parts.board = &parts.boardManager->gameObject();
}

// One drawer per screen, both served by the one settings instance; drawn over each screen's content.
SettingPopup* BuildSettings(SceneParts& parts, ScreenNotice* notice) {
    SettingPopup* settings = BuildSettingPopup(*parts.managers, parts.settings.links, notice);
    settings->notice = notice;
    settings->tutorial = parts.tutorial;
    parts.settingsDrawer = settings;
    BuildSettingsSet(parts.menu->gameObject(), *settings);
    BuildSettingsSet(*parts.gameScreen, *settings);
    return settings;
}

void BuildPopups(SceneParts& parts) {
    RatePrompt* rate = BuildRatePopup(*parts.canvas, parts.settings.links);
    parts.popups->popupInfos.push_back({rate->popupId, rate});
    // Not "Rate": that name is the drawer's button.
    Child(parts.managers, "RateRequests")->AddComponent<Rate>()->prompt = rate;
    QuitPopup* quit = BuildQuitPopup(*parts.canvas);
    parts.popups->popupInfos.push_back({ScreenObjFrameWork::ScreenObjManager::kQuitPopupId, quit});
}

// The level list and the achievements, over the game screen; their row templates join the others.
void BuildListScreens(engine::Scene& scene, SceneParts& parts) {
    PrefabContainer* prefabs = scene.FindObjectOfType<PrefabContainer>(true);
    if (!prefabs) prefabs = Child(parts.managers, "PrefabContainer")->AddComponent<PrefabContainer>();
    parts.levels = BuildLevelsScreen(*parts.canvas, *prefabs);
    parts.achievements = BuildAchievementScreen(*parts.canvas, *prefabs, *parts.menu, parts.settings.achievements);
}

void BuildScreenManager(SceneParts& parts) {
    auto* screens = parts.screenManager->AddComponent<ScreenObjFrameWork::ScreenObjManager>();
    screens->homeScreenId = "menu";
    screens->screens = {parts.menu, parts.game, parts.levels, parts.achievements};
    // The drawer is the first thing back closes, on whichever screen it is open.
    if (SettingPopup* drawer = parts.settingsDrawer)
        screens->backLayers.push_back([drawer = engine::Ref<SettingPopup>(drawer)] { return drawer && drawer->CloseIfOpen(); });
}

void BuildGameManager(SceneParts& parts, GameSession& session) {
    auto* gm = Child(parts.canvas, "GameManager")->AddComponent<GameManager>();
    gm->UseSession(session);
    GameConfig::ApplySettings(*gm, parts.settings.game);
    GameConfig::LoadCatalogue(*gm);
    for (engine::Text* label : parts.textInfors) gm->textInfors.emplace_back(label);
    gm->goldText = parts.goldText;
    gm->goldContainer = parts.goldContainer;
    gm->goldIconPoint = parts.goldIconPoint;
    gm->freeGoldPoint = parts.freeGoldPoint;
    if (parts.bonusJar) {
        parts.bonusJar->UseSession(session);
        gm->bonusJarPoint = &parts.bonusJar->rectTransform();
    }
    LinkPlayParts({gm, parts.boardManager, parts.hints.hints, parts.hints.selected, parts.boosters, parts.game});
    *parts.controller = gm;
    if (parts.daily.win) parts.daily.win->gameManager = gm;
    if (parts.daily.gift) parts.daily.gift->gameManager = gm;
    if (parts.dailyChallenge) parts.dailyChallenge->gameManager = gm;
    if (parts.levels) parts.levels->gameManager = gm;
    if (parts.tutorial) {
        parts.tutorial->gameManager = gm;
        parts.tutorial->board = parts.boardManager;
    }
}

}  // namespace

void BuildGameScene(engine::Scene& scene, GameSession& session) {
    // Awake runs when the batch closes, in creation order, after every link is set.
    engine::Scene::Batch batch(scene);
    SceneParts parts;
    parts.settings = config::Settings::Load();
    BuildCanvas(scene, parts);
    BuildManagers(parts);
    AccessibilitySettings* access = BuildAccessibilitySettings(*parts.managers);
    BuildHeader(parts);
    parts.menu = BuildMenuScreen(*parts.canvas);
    parts.dailyChallenge = BuildDailyChallengeButton(*parts.menu);
    BuildGameScreen(scene, parts);
    BuildListScreens(scene, parts);
    // Over the screens, under every popup.
    parts.tutorial = BuildTutorial(*parts.canvas);
    // The reward popups go under the effects: their coins fly over them to the counter.
    parts.daily = BuildDailyPopups(*parts.canvas, *parts.popups);
    // Effects draw above the screens, popups above the effects, the notice above everything.
    BuildEffects(scene, *parts.canvas, session);
    BuildPopups(parts);
    BuildAchievementPopup(*parts.canvas, *parts.achievements, *parts.popups);
    ScreenNotice* notice = BuildNotice(*parts.canvas);
    SettingPopup* settings = BuildSettings(parts, notice);
    BuildAds(*parts.canvas, *parts.managers, parts.settings.ads);
    FitSceneToSafeArea(scene,
                       {parts.canvas, parts.header, {&parts.menu->gameObject(), parts.gameScreen}, parts.gameScreen,
                        parts.hints.hintPanel, parts.hints.banner, parts.hints.levelHints, parts.board,
                        &notice->gameObject(), {&parts.levels->gameObject(), &parts.achievements->gameObject()}},
                       parts.settings.safeArea);
    BuildBoosterStrip(*parts.gameScreen, *parts.boosters, parts.settings.boosters);
    LinkTutorialBoosters(*parts.tutorial, *parts.gameScreen);
    if (parts.hints.hintPanel) LinkTutorialHintPanel(*parts.tutorial, *parts.hints.hintPanel);
    BuildGameManager(parts, session);
    CountAchievementActivity(session, *parts.achievements);
    BuildScreenManager(parts);
    BuildAccessibility(scene, *parts.canvas, *access, *settings, {&parts.menu->gameObject(), parts.gameScreen});
}
