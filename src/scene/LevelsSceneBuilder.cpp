#include "scene/LevelsSceneBuilder.h"

#include <string>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "features/LevelItem.h"
#include "features/LevelsScreenObj.h"
#include "features/PackItem.h"
#include "scene/ListScreenWidgets.h"
#include "ui/PrefabContainer.h"
#include "text/Texts.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace ListScreenWidgets;

namespace {

constexpr Vec2 kRowSize{960, 200};
constexpr float kHeader = 180;
constexpr Vec2 kTray{920, 390};
// Added to the closed height: 200 + 410 = 610. The tray spans 200 to 590, so 20 pixels remain
// below it.
constexpr float kOpenExtra = 410;  // the tray below the closed row
constexpr float kButton = 150;

// A pill on the right of a pack's header: "Playing" or "Done".
GameObject* StateBadge(GameObject& header, const std::string& name, const char* art, const std::string& text,
                       engine::Color shadow) {
    // The badge spans 215 to 445 right of the header's centre: clear of the name, which ends at
    // 150, and inside the edge at 480.
    GameObject* badge = Centre(header, name, {230, 76}, {330, 8});
    Picture(*badge, art);
    ShadowedLabel(*badge, "Label", text, {200, 56}, {0, 4}, 36, kWhite, shadow);
    return badge;
}

// A pack: its header (name, level numbers, state) is the tap target; below it, shown as the row
// grows, the tray of level buttons. The row clips what its height does not reach yet.
GameObject* BuildPackRow(GameObject& parent) {
    GameObject* root = parent.CreateChild("PackItem");
    root->rect().sizeDelta = kRowSize;
    root->AddComponent<engine::RectMask2D>();
    auto* item = root->AddComponent<PackItem>();
    item->sizeShowLevelItem = kOpenExtra;
    item->sizeNormal = 0;  // closing goes back to the header alone

    // Below the closed row's height, so that none of it shows until the row opens.
    GameObject* tray = FromTop(*root, "Tray", kTray, 0, kRowSize.y + kTray.y / 2);
    Picture(*tray, "pack_tray", true);
    GameObject* grid = Centre(*tray, "Levels", {5 * kButton + 4 * 24, 2 * kButton + 30}, {0, 0});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {kButton, kButton};
    layout->spacing = {24, 30};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    layout->childAlignment = TextAnchor::UpperCenter;
    item->levelContainer = &grid->rect();

    GameObject* header = FromTop(*root, "Pack", {kRowSize.x, kHeader}, 0, kHeader / 2);
    item->headerButton = header;
    Picture(*header, "pack_row", true);
    MakeButton(*header, [ref = engine::Ref<PackItem>(item)] {
        if (PackItem* row = ref.get()) row->OnEventClicked();
    });
    GameObject* name = Centre(*header, "Name", {560, 64}, {-130, 30});
    item->packNameText = Label(*name, "", 50, kInk, true, TextAnchor::MiddleLeft);

    // "Levels 11 – 20", each number its own label; tall enough for a line of larger text.
    GameObject* range = Centre(*header, "Range", {560, 56}, {-130, -34});
    auto* line = range->AddComponent<engine::HorizontalLayoutGroup>();
    line->spacing = 10;
    line->childControlWidth = true;
    line->childControlHeight = true;
    line->childAlignment = TextAnchor::MiddleLeft;
    auto part = [&](const char* partName, const std::string& text) {
        GameObject* obj = range->CreateChild(partName);
        engine::Text* label = Label(*obj, text, 34, kSoftInk, true, TextAnchor::MiddleLeft);
        label->bestFit = false;
        return label;
    };
    part("Prefix", Texts::Get("levels.rangePrefix"));
    item->startLevelText = part("Start", "1");
    part("Dash", "–");
    item->endLevelText = part("End", "10");

    item->headerCurrent = StateBadge(*header, "Current", "pill_current", Texts::Get("levels.playing"), kOrangeShadow);
    item->headerCompleted = StateBadge(*header, "Completed", "pill_done", Texts::Get("levels.done"), kGreenShadow);

    // The card's own shape, darkened.
    GameObject* locked = Centre(*header, "Locked", {kRowSize.x, kHeader});
    Picture(*locked, "pack_row")->color = engine::Color::FromRgba8(0x5A, 0x3A, 0x5A, 0x50);
    GameObject* lock = Centre(*locked, "Lock", {100, 100}, {360, 6});
    Picture(*lock, "lock");
    item->lockedObj = locked;
    return root;
}

// A level button: orange to play, green with a tick when done, grey with a lock when not playable.
GameObject* BuildLevelButton(GameObject& parent) {
    GameObject* root = parent.CreateChild("LevelItem");
    root->rect().sizeDelta = {kButton, kButton};
    auto* item = root->AddComponent<LevelItem>();
    item->levelIcon = Picture(*root, "level_button", true);
    engine::Button* button = MakeButton(*root, [ref = engine::Ref<LevelItem>(item)] {
        if (LevelItem* level = ref.get()) level->OnEventClicked();
    });
    button->targetGraphic = item->levelIcon.get();

    // Creation order is drawing order here: the green face comes before the number and leaves it
    // visible, while the locked face comes after and covers it.
    GameObject* done = root->CreateChild("Completed");
    done->rect().Stretch();
    Picture(*done, "level_button_done");
    // Centred 52 pixels out with a half size of 27, the tick reaches 79 and overhangs the button's
    // 75-pixel corner by 4.
    GameObject* tick = Centre(*done, "Tick", {54, 54}, {52, 52});
    Picture(*tick, "tick");
    item->completedObj = done;

    item->levelText = ShadowedLabel(*root, "Number", "1", {130, 90}, {0, 8}, 64, kWhite, kInkShadow, 3);
    // The shadow is a second text object that must show the same number, so the item needs both.
    // It is found as the label's name plus "Shadow"; rename the two together.
    item->levelTextShadow = root->Find("NumberShadow")->GetComponent<engine::Text>();

    GameObject* locked = root->CreateChild("Locked");
    locked->rect().Stretch();
    Picture(*locked, "level_button_locked");
    GameObject* lock = Centre(*locked, "Lock", {76, 76}, {0, 6});
    Picture(*lock, "lock");
    item->locked = locked;
    return root;
}

}  // namespace

LevelsScreenObj* BuildLevelsScreen(GameObject& canvas, PrefabContainer& prefabs) {
    GameObject* root = canvas.CreateChild("LevelsScreen");
    root->rect().Stretch();
    auto* screen = root->AddComponent<LevelsScreenObj>();
    screen->id = "levels";
    screen->showTransition = Fade(0.25f, UIAnimation::Style::EaseOut);
    screen->hideTransition = Fade(0.25f, UIAnimation::Style::EaseIn);
    screen->expandAnimDuration = 0.4f;
    // The size must match the one BuildPackRow gives a closed row, hence the shared constant.
    screen->packItemPrefab = {[](GameObject& parent) { return BuildPackRow(parent); }, kRowSize};

    const ScrollList list = BuildScrollList(*root, 290, 30, 10);
    screen->packScrollRect = list.scroll;
    screen->packListContainer = list.content;
    BuildBackButton(*root);

    // Set on the shared holder, not on the screen, so the holder must outlast this call.
    prefabs.levelItemPrefab = [](GameObject& parent) { return BuildLevelButton(parent); };
    return screen;
}
