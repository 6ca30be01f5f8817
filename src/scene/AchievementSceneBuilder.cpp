#include "scene/AchievementSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "economy/SpriteManager.h"
#include "engine/ui/CanvasGroup.h"
#include "features/AchievementItem.h"
#include "features/AchievementPopUp.h"
#include "features/AchievementScreenObj.h"
#include "features/MenuScreenObj.h"
#include "model/GameSession.h"
#include "scene/ListScreenWidgets.h"
#include "ui/PopupManager.h"
#include "ui/PrefabContainer.h"
#include "ui/ScreenObjManager.h"
#include "text/Texts.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace ListScreenWidgets;

namespace {

constexpr Vec2 kRowSize{960, 200};

// Puts the object's pivot on its left edge, where its anchored position now is.
GameObject* LeftEdge(GameObject* obj) {
    obj->rect().pivot = {0, 0.5f};
    return obj;
}

// One row: the kind's icon, name and tier text on the left with the progress bar under them; the
// reward and the claim button on the right. The art is 200 tall with its card in the top 190.
GameObject* BuildRow(GameObject& parent, AchievementScreenObj* screen) {
    GameObject* root = parent.CreateChild("AchievementItem");
    root->rect().sizeDelta = kRowSize;
    auto* item = root->AddComponent<AchievementItem>();
    item->screen = screen;
    // The art as drawn, in the middle of a row the list may make wider (a tablet's): its icon well and
    // the places of the texts and buttons below hold at every width.
    GameObject* card = Centre(*root, "Card", kRowSize);
    Picture(*card, "achievement_row", true);

    GameObject* icon = Centre(*root, "Icon", {92, 92}, {-376, 6});
    item->icon = Picture(*icon, "trophy");

    // Three bands, each clear of the next even as larger text grows them: the name, the tier, the bar.
    // Left-aligned texts grow to the right only (LeftEdge), away from the icon and the coin.
    GameObject* name = LeftEdge(Centre(*root, "Name", {440, 52}, {-280, 58}));
    item->nameText = Label(*name, "", 44, kInk, true, TextAnchor::MiddleLeft);
    GameObject* infor = LeftEdge(Centre(*root, "Infor", {440, 44}, {-280, -2}));
    item->inforText = Label(*infor, "", 34, kSoftInk, false, TextAnchor::MiddleLeft);

    // The bar, and the count in plain ink beside it, readable whatever the fill.
    GameObject* bar = Centre(*root, "ProgressBar", {320, 40}, {-120, -56});
    Picture(*bar, "progress_bar_bg");
    GameObject* fill = bar->CreateChild("Fill");
    fill->rect().Stretch();
    item->proccessImage = Picture(*fill, "progress_bar_fill");
    item->proccessImage->type = engine::Image::Type::Filled;
    item->proccessImage->fillMethod = engine::Image::FillMethod::Horizontal;
    GameObject* count = LeftEdge(Centre(*root, "Progress", {130, 44}, {55, -56}));
    item->proccessText = Label(*count, "0/1", 34, kInk, true, TextAnchor::MiddleLeft);

    GameObject* reward = Centre(*root, "Reward", {200, 56}, {322, 48});
    GameObject* coin = Centre(*reward, "Coin", {56, 56}, {-34, 0});
    Picture(*coin, "coin");
    GameObject* amount = LeftEdge(Centre(*reward, "GoldReward", {100, 56}, {6, 0}));
    item->goldReward = Label(*amount, "0", 44, kInk, true, TextAnchor::MiddleLeft);

    // The button takes presses 120 units tall (48 dp on a phone) around its 92-unit picture; narrow
    // enough that a tier line of larger text ends before it.
    GameObject* claim = Centre(*root, "Claim", {200, 120}, {342, -40});
    auto* hit = claim->AddComponent<engine::Image>();
    hit->color = engine::Color::Clear();
    hit->raycastTarget = true;
    engine::Image* face = Picture(*Centre(*claim, "Face", {200, 92}), "button_primary", true);
    item->buttonClaim = MakeButton(*claim, [ref = engine::Ref<AchievementItem>(item)] {
        if (AchievementItem* row = ref.get()) row->OnClickReward();
    });
    item->buttonClaim->targetGraphic = face;
    item->buttonClaim->disabledColor = engine::Color::White();  // the waiting art says it
    item->claimFace = face;
    item->claimReadySprite = face->sprite;
    item->claimWaitSprite = SpriteManager::LoadArt("button_wait");
    ShadowedLabel(*claim, "Label", Texts::Get("achievements.claim"), {170, 60}, {0, 6}, 40, kWhite, kInkShadow, 4);

    GameObject* claimed = Centre(*root, "Claimed", {200, 92}, {342, -40});
    GameObject* tick = Centre(*claimed, "Tick", {72, 72}, {-62, 0});
    Picture(*tick, "tick");
    GameObject* done = Centre(*claimed, "Done", {124, 60}, {36, 0});
    Label(*done, Texts::Get("achievements.done"), 40, engine::Color::FromRgba8(0x2F, 0x8E, 0x20));
    item->claimedObj = claimed;
    claimed->SetActive(false);
    return root;
}

// A round trophy button in the menu's room for it, the badge drawn over its corner.
void BuildMenuButton(MenuScreenObj& menu) {
    // The badge's parent serves as the slot for the button. Without a badge or a parent, the error
    // is logged and the menu is left without this button, while the rest of the screen still gets
    // built.
    GameObject* badge = menu.notifAchievementObj.get();
    GameObject* slot = badge ? badge->parent() : nullptr;
    if (!slot) {
        engine::Log::Error("[AchievementScene] The menu has no place for the achievements button.");
        return;
    }
    GameObject* button = Centre(*slot, "Achievements", {170, 170});
    Picture(*button, "button_round", true);
    MakeButton(*button, [] {
        // The manager is looked up at each click, so it need not exist while the menu is being
        // built. The name passed here must match the id set in BuildAchievementScreen.
        if (auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance()) screens->Show("achievements");
    });
    GameObject* icon = Centre(*button, "Icon", {108, 108}, {0, 6});
    Picture(*icon, "trophy");
    // The button was added after the badge and would be drawn over it, so the badge moves to the
    // end of its siblings.
    badge->SetAsLastSibling();
}

}  // namespace

std::vector<AchievementGroup> AchievementGroupsFrom(const config::AchievementSettings& settings) {
    std::vector<AchievementGroup> groups;
    for (const config::AchievementSettings::Group& authored : settings.groups) {
        AchievementGroup group;
        group.achievementsType = static_cast<AchievementsType>(authored.achievementsType);
        group.nameAchievement = authored.nameAchievement;
        group.goldReward = authored.goldReward;
        group.icon = authored.icon;
        for (const config::AchievementSettings::Tier& t : authored.achievementObjects) {
            AchievementObject tier;
            tier.achievementsType = group.achievementsType;
            tier.numRequestComplete = t.numRequestComplete;
            tier.inforAchievement = t.inforAchievement;
            tier.level = static_cast<int>(group.achievementObjects.size()) + 1;
            group.achievementObjects.push_back(std::move(tier));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

AchievementScreenObj* BuildAchievementScreen(GameObject& canvas, PrefabContainer& prefabs, MenuScreenObj& menu,
                                             const config::AchievementSettings& groups) {
    GameObject* root = canvas.CreateChild("AchievementsScreen");
    root->rect().Stretch();
    auto* screen = root->AddComponent<AchievementScreenObj>();
    screen->id = "achievements";
    screen->showTransition = Fade(0.25f, UIAnimation::Style::EaseOut);
    screen->hideTransition = Fade(0.25f, UIAnimation::Style::EaseIn);
    screen->achievementGroups = AchievementGroupsFrom(groups);
    screen->achievementItemSize = kRowSize;
    screen->expandAnimDuration = 0.5f;
    screen->onBadgeChanged = [badged = engine::Ref<MenuScreenObj>(&menu)] {
        if (MenuScreenObj* m = badged.get()) m->ShowAchievementNotifi();
    };

    const ScrollList list = BuildScrollList(*root, 290, 30, 14);
    screen->achievementScrollRect = list.scroll;
    screen->achievementListContainer = list.content;
    BuildBackButton(*root);

    prefabs.achievementItemPrefab = [owner = engine::Ref<AchievementScreenObj>(screen)](GameObject& parent) {
        return BuildRow(parent, owner.get());
    };
    menu.achievements = screen;
    BuildMenuButton(menu);
    return screen;
}

AchievementPopUp* BuildAchievementPopup(GameObject& canvas, AchievementScreenObj& screen,
                                        PopUpFrameWork::PopupManager& popups) {
    GameObject* root = canvas.CreateChild("AchievementPopup");
    root->rect().Stretch();
    // A passing note over the top of the screen: it never stands in the way of a tap.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* popup = root->AddComponent<AchievementPopUp>();
    popup->animType = PopUpFrameWork::Popup::AnimType::Zoom;
    popup->animDuration = 0.3f;
    popup->animCurve = engine::AnimationCurve{engine::Keyframe{0, 0, 0, 3.5f}, engine::Keyframe{0.7f, 1.06f, 0, 0},
                                              engine::Keyframe{1, 1, 0, 0}};

    GameObject* card = FromTop(*root, "Card", {920, 250}, 0, 400);
    Picture(*card, "achievement_toast");
    popup->animContainer = &card->rect();
    GameObject* trophy = Centre(*card, "Trophy", {150, 150}, {-330, 4});
    Picture(*trophy, "trophy");
    ShadowedLabel(*card, "Title", Texts::Get("achievements.unlocked"), {620, 70}, {80, 46}, 48,
                  engine::Color::FromRgba8(0xFF, 0xF6, 0xE0), kOrangeShadow);
    GameObject* infor = Centre(*card, "Infor", {620, 60}, {80, -44});
    popup->infor = Label(*infor, "", 42, kInk);
    root->SetActive(false);

    popups.popupInfos.push_back({AchievementScreenObj::kPopupId, popup});
    screen.achieventPopupObj = root;
    return popup;
}

void CountAchievementActivity(GameSession& session, AchievementScreenObj& screen) {
    using Activity = decltype(session.activity);
    auto id = std::make_shared<Activity::Id>(0);
    *id = session.activity.AddListener(
        [&session, id, alive = engine::Ref<AchievementScreenObj>(&screen)](AchievementsType type, int amount) {
            if (!alive) {
                session.activity.RemoveListener(*id);
                return;
            }
            alive->SetAchievement(type, amount);
        });
}
