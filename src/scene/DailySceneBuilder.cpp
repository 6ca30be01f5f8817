#include "scene/DailySceneBuilder.h"

#include <functional>
#include <string>

#include "economy/SpriteManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/DailyChallenge.h"
#include "features/DailyGiftPopup.h"
#include "features/MenuScreenObj.h"
#include "features/WinPopup.h"
#include "scene/ListScreenWidgets.h"
#include "ui/LabelShadow.h"
#include "ui/PopupManager.h"
#include "ui/ThemedText.h"
#include "text/Texts.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ListScreenWidgets::Call;
using ListScreenWidgets::Centre;
using ListScreenWidgets::MakeButton;
using ListScreenWidgets::Picture;
using ListScreenWidgets::WrappingLabel;

namespace {

// The menu's and the rate dialog's inks.
constexpr Color kLetterInk = Color::FromRgba8(0x4A, 0x1F, 0x2E);
constexpr Color kCream = Color::FromRgba8(0xFF, 0xF3, 0xE0);
constexpr Color kShadow = Color::FromRgba8(0x3A, 0x0E, 0x1C, 0x70);
constexpr Color kButtonInk = Color::FromRgba8(0xFF, 0xFF, 0xFF);
constexpr Color kGreenShadow = Color::FromRgba8(0x1F, 0x5E, 0x12, 0xB0);
constexpr Color kBlueShadow = Color::FromRgba8(0x12, 0x3E, 0x78, 0xB0);
constexpr Color kCountInk = Color::FromRgba8(0xB2, 0x4A, 0x10);

constexpr Vec2 kPanelSize{840, 1100};
constexpr float kTitleY = 445;  // middle of the frame's header band
constexpr Vec2 kWideButton{600, 170};

// Every label takes its box's size (set by the caller) and, with larger text, grows it by a share of
// it, so the text is drawn larger rather than shrunk back to fit.
engine::Text* Label(GameObject& obj, const std::string& text, float size, Color color, bool bold = true) {
    obj.AddComponent<ThemedText>()->largeTextGrowth = {obj.rect().sizeDelta.x * 0.15f, obj.rect().sizeDelta.y * 0.3f};
    return WrappingLabel(obj, text, size, color, bold);
}

// A label over its drop shadow (an object named "...Shadow", which scripts do not read), which follows
// whatever the label is later set to.
engine::Text* ShadowedLabel(GameObject& parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                            float fontSize, Color ink, Color shadow) {
    GameObject* under = Centre(parent, name + "Shadow", size, {pos.x, pos.y - 6});
    Label(*under, text, fontSize, shadow);
    engine::Text* label = Label(*Centre(parent, name, size, pos), text, fontSize, ink);
    under->AddComponent<LabelShadow>()->source = label;
    return label;
}

// A wide green or blue button with a shadowed caption, optionally an icon left of it.
engine::Button* WideButton(GameObject& parent, const char* name, Vec2 pos, bool primary, const std::string& caption,
                           std::function<void()> onClick, const char* icon = nullptr, engine::Text** label = nullptr) {
    GameObject* obj = Centre(parent, name, kWideButton, pos);
    Picture(*obj, primary ? "button_primary" : "button_secondary", true);
    engine::Button* button = MakeButton(*obj, std::move(onClick));
    const float textX = icon ? 44 : 0;
    engine::Text* s = ShadowedLabel(*obj, "Label", caption, {icon ? 400.0f : 500.0f, 96}, {textX, 10}, 64, kButtonInk,
                                     primary ? kGreenShadow : kBlueShadow);
    if (icon) Picture(*Centre(*obj, "Icon", {104, 104}, {-196, 12}), icon);
    if (label) *label = s;
    return button;
}

// Dim over everything below, the zooming panel in the middle, a canvas group for the fades.
template <class P>
P* PopupRoot(GameObject& canvas, const char* name, GameObject*& panel) {
    GameObject* root = canvas.CreateChild(name);
    root->rect().Stretch();
    auto* dim = root->AddComponent<engine::Image>();
    dim->color = Color::FromRgba8(0x14, 0x04, 0x10, 0xB0);
    dim->raycastTarget = true;  // nothing below takes a touch while the popup is open
    root->AddComponent<engine::CanvasGroup>();
    auto* popup = root->AddComponent<P>();
    popup->animType = PopUpFrameWork::Popup::AnimType::Zoom;
    popup->animDuration = 0.3f;
    popup->animCurve = engine::AnimationCurve{engine::Keyframe{0, 0, 0, 3.5f}, engine::Keyframe{0.7f, 1.06f, 0, 0},
                                              engine::Keyframe{1, 1, 0, 0}};
    // The player answers a reward; the back key does not throw it away.
    popup->canAndroidBackClosePopup = false;
    panel = Centre(*root, "Panel", kPanelSize, {0, 20});
    Picture(*panel, "popup_frame", true);
    popup->animContainer = &panel->rect();
    return popup;
}

void BuildProgressBar(WinPopup& win, GameObject& normal) {
    GameObject* group = Centre(normal, "Progress", {720, 200}, {0, 0});
    win.progressSliderObj = group;
    Label(*Centre(*group, "Caption", {360, 56}, {-140, 58}), Texts::Get("win.bonus"), 40, kLetterInk)->alignment =
        engine::TextAnchor::MiddleLeft;

    // The count sits above the bar's end, on the panel: the bar's fill would take half of any text on it.
    win.progressText = Label(*Centre(*group, "Count", {160, 56}, {160, 58}), "0/10", 40, kCountInk);
    win.progressText->alignment = engine::TextAnchor::MiddleRight;
    GameObject* bar = Centre(*group, "Bar", {560, 56}, {-40, -8});
    Picture(*bar, "progress_bar_bg");
    GameObject* fill = Centre(*bar, "Fill", {0, 0});
    fill->rect().Stretch();
    engine::Image* fillImage = Picture(*fill, "progress_bar_fill");
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillAmount = 0;
    win.progressSlider = fillImage;

    // The bonus waiting at the end of the bar; its coins start from here.
    GameObject* bonus = Centre(*group, "Bonus", {132, 132}, {286, -2});
    Picture(*bonus, "gift");
    win.rewardPoint = &bonus->rect();
}

WinPopup* BuildWinPopup(GameObject& canvas) {
    GameObject* panel = nullptr;
    auto* win = PopupRoot<WinPopup>(canvas, "WinPopup", panel);
    // The glow goes first: the title in the band is drawn over it.
    GameObject* stars = Centre(*panel, "Stars", {700, 220}, {0, 226});
    Picture(*Centre(*stars, "Glow", {480, 480}, {0, -10}), "rays")->color = {1, 1, 1, 0.85f};
    Picture(*Centre(*stars, "StarLeft", {140, 140}, {-178, -28}), "star");
    Picture(*Centre(*stars, "StarRight", {140, 140}, {178, -28}), "star");
    Picture(*Centre(*stars, "StarMiddle", {190, 190}, {0, 6}), "star");
    win->titleText = ShadowedLabel(*panel, "Title", Texts::Get("win.title"), {700, 110}, {0, kTitleY}, 66, kCream, kShadow);
    win->levelNameText = Label(*Centre(*panel, "LevelName", {720, 70}, {0, 84}), "", 46, kLetterInk);

    GameObject* normal = Centre(*panel, "Normal", {840, 800}, {0, -100});
    win->normalWinObj = normal;
    BuildProgressBar(*win, *normal);
    win->btn_next = WideButton(*normal, "Next", {0, -240}, true, Texts::Get("win.next"), Call(win, &WinPopup::OnEventNextLevel));
    // The popup closes when the next level starts (the handler only starts it).
    win->btn_next->onClick.AddListener([ref = engine::Ref<WinPopup>(win)] {
        if (WinPopup* w = ref.get()) w->Hide(false);
    });

    GameObject* daily = Centre(*panel, "Daily", {840, 800}, {0, -100});
    win->dailyWinObj = daily;
    Picture(*Centre(*daily, "Coins", {270, 200}, {0, 50}), "coin_pile");
    engine::Text* claim = nullptr;
    win->btn_noTks = WideButton(*daily, "Claim", {0, -115}, true, Texts::Format("win.claimGold", {{"gold", "60"}}), Call(win, &WinPopup::OnEarnReward), "coin",
                                &claim);
    win->dailyRewardText = claim;
    win->noTksPoint = &win->btn_noTks->rectTransform();
    win->btn_x2Reward =
        WideButton(*daily, "Double", {0, -285}, false, Texts::Get("win.double"), Call(win, &WinPopup::OnEarnx2Reward), "video");
    win->x2RewardPoint = &win->btn_x2Reward->rectTransform();
    daily->SetActive(false);

    // Confetti from behind the stars, over the whole popup.
    GameObject* fx = Centre(win->gameObject(), "Confetti", {10, 10}, {0, 260});
    auto* burst = fx->AddComponent<engine::ParticleBurst>();
    burst->sprite = SpriteManager::LoadArt("particle");
    burst->count = 80;
    burst->sizeMin = 22;
    burst->sizeMax = 50;
    burst->speedMin = 600;
    burst->speedMax = 1400;
    win->effWin = burst;
    fx->SetActive(false);

    win->gameObject().SetActive(false);
    return win;
}

DailyGiftPopup* BuildGiftPopup(GameObject& canvas) {
    GameObject* panel = nullptr;
    auto* gift = PopupRoot<DailyGiftPopup>(canvas, "GiftPopup", panel);
    ShadowedLabel(*panel, "Title", Texts::Get("gift.title"), {700, 110}, {0, kTitleY}, 66, kCream, kShadow);

    // The closed gift: the whole box is the button.
    GameObject* closed = Centre(*panel, "Closed", {840, 880}, {0, -90});
    gift->giftContainer = closed;
    gift->giftContainerGroup = closed->AddComponent<engine::CanvasGroup>();
    Picture(*Centre(*closed, "Glow", {660, 660}, {0, 120}), "rays");
    GameObject* box = Centre(*closed, "Gift", {440, 440}, {0, 110});
    Picture(*box, "gift_box", true);
    MakeButton(*box, Call(gift, &DailyGiftPopup::OnEventGiftClicked));
    // Far enough apart that both lines, grown for larger text, stay clear of each other.
    Label(*Centre(*closed, "Hint", {700, 70}, {0, -220}), Texts::Get("gift.tapToOpen"), 46, kLetterInk);
    Label(*Centre(*closed, "Note", {700, 56}, {0, -315}), Texts::Get("gift.everyDay"), 36,
          Color::FromRgba8(0x8A, 0x5A, 0x4A), false);

    // The opened gift: what it holds and the two ways to take it, clear and inert until revealed.
    GameObject* open = Centre(*panel, "Opened", {840, 880}, {0, -90});
    gift->giftInfor = open;
    auto* openGroup = open->AddComponent<engine::CanvasGroup>();
    openGroup->alpha = 0;
    openGroup->interactable = false;
    openGroup->blocksRaycasts = false;
    gift->giftInforGroup = openGroup;
    // The glow stops short of the amount: no text is drawn on it.
    Picture(*Centre(*open, "Glow", {400, 400}, {0, 285}), "rays");
    Picture(*Centre(*open, "Coins", {360, 270}, {0, 260}), "coin_pile");
    // The coin and the number side by side, the pair centred, between the coin pile and the buttons:
    // the number, grown for larger text, keeps clear of the coin and of Claim.
    GameObject* amount = Centre(*open, "Amount", {360, 120}, {0, 40});
    Picture(*Centre(*amount, "Coin", {100, 100}, {-130, 2}), "coin");
    gift->rewardText = ShadowedLabel(*amount, "Value", "0", {220, 120}, {70, 0}, 100, Color::FromRgba8(0xF2, 0x8A, 0x0C),
                                     Color::FromRgba8(0x7A, 0x3A, 0x00, 0x60));
    gift->rewardText->alignment = engine::TextAnchor::MiddleLeft;
    if (auto* shadow = amount->Find("ValueShadow")->GetComponent<engine::Text>())
        shadow->alignment = engine::TextAnchor::MiddleLeft;
    gift->btn_noTks = WideButton(*open, "Claim", {0, -130}, true, Texts::Get("gift.claim"), Call(gift, &DailyGiftPopup::OnEarnReward));
    gift->btn_x2Reward =
        WideButton(*open, "Double", {0, -300}, false, Texts::Get("gift.double"), Call(gift, &DailyGiftPopup::OnEarnx2Reward), "video");

    gift->gameObject().SetActive(false);
    return gift;
}

}  // namespace

DailyPopups BuildDailyPopups(GameObject& canvas, PopUpFrameWork::PopupManager& popups) {
    DailyPopups out;
    out.win = BuildWinPopup(canvas);
    out.gift = BuildGiftPopup(canvas);
    popups.popupInfos.push_back({"win", out.win});
    popups.popupInfos.push_back({"gift", out.gift});
    return out;
}

DailyChallenge* BuildDailyChallengeButton(MenuScreenObj& menu) {
    GameObject* slot = menu.gameObject().Find("Extras/DailySlot");
    if (!slot) {
        engine::Log::Error("[DailyScene] The menu has no slot for the daily-challenge button.");
        return nullptr;
    }
    GameObject* obj = Centre(*slot, "DailyChallenge", {190, 190});
    auto* daily = obj->AddComponent<DailyChallenge>();
    daily->faceOpen = SpriteManager::LoadArt("daily_button");
    daily->faceClosed = SpriteManager::LoadArt("daily_button_off");
    daily->markLocked = SpriteManager::LoadArt("lock");
    daily->markDone = SpriteManager::LoadArt("tick");
    daily->markVideo = SpriteManager::LoadArt("video");
    daily->face = Picture(*obj, "daily_button_off", true);
    MakeButton(*obj, Call(daily, &DailyChallenge::OnDailyGameButtonClicked));
    daily->icon = Picture(*Centre(*obj, "Icon", {128, 128}, {0, 10}), "calendar");
    daily->mark = Picture(*Centre(*obj, "Mark", {84, 84}, {62, -58}), "lock");
    // Below the button, where the player reads what it offers now.
    daily->txtRemainTime = ShadowedLabel(*obj, "State", Texts::Format("daily.locked", {{"n", std::to_string(DailyChallenge::levelUnlockDailyBonus)}}), {300, 96}, {0, -148}, 36, kCream,
                                         kShadow);
    return daily;
}
