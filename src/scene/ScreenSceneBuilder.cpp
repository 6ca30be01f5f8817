/*
 * Builds the menu, the settings drawer, the rate and quit dialogs and the notice as object trees,
 * and prepares the game screen's component. Each builder creates its objects, hooks the buttons to
 * methods of the component it adds or is handed, and stores pointers to the parts that component
 * works on. Order matters for the settings: BuildSettingPopup takes the notice, and its result
 * goes to BuildSettingsSet, which adds a screen's drawer and gear to the popup's lists. Both
 * dialogs and the notice are returned inactive. Positions are in canvas units, and many of them
 * depend on each other.
 */
#include "scene/ScreenSceneBuilder.h"

#include <functional>
#include <string>

#include "economy/SpriteManager.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/GameScreenObj.h"
#include "features/MenuScreenObj.h"
#include "features/SettingPopup.h"
#include "features/ShareAction.h"
#include "platform/UrlOpener.h"
#include "platform/RatePrompt.h"
#include "scene/ListScreenWidgets.h"
#include "ui/QuitPopup.h"
#include "ui/LargeTextArea.h"
#include "ui/ScreenNotice.h"
#include "text/Texts.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ListScreenWidgets::Call;
using ListScreenWidgets::Centre;
using ListScreenWidgets::Fade;
using ListScreenWidgets::FromTop;
using ListScreenWidgets::MakeButton;
using ListScreenWidgets::Picture;
using ListScreenWidgets::RoundButton;
using ListScreenWidgets::ShadowedWrappingLabel;
using ListScreenWidgets::WrappingLabel;


namespace {

// Dark ink for text on light art: the title's tiles and the dialogs' plain labels.
constexpr Color kLetterInk = Color::FromRgba8(0x4A, 0x1F, 0x2E);
constexpr Color kCream = Color::FromRgba8(0xFF, 0xF3, 0xE0);
// The fourth value is opacity: 0x70 of 0xFF is about 44 percent.
constexpr Color kShadow = Color::FromRgba8(0x3A, 0x0E, 0x1C, 0x70);
constexpr Color kPlayInk = Color::FromRgba8(0xFF, 0xFF, 0xFF);
constexpr Color kPlayShadow = Color::FromRgba8(0x1F, 0x5E, 0x12, 0xB0);

constexpr float kRoundButton = 150;  // touch targets stay above 132 canvas units
// One 150-unit button with 20 units on either side; the room for labels is added separately in
// BuildSettingsSet.
constexpr float kDrawerWidth = 190;
// 22 above the first button, 6 * 150 for the buttons, 5 * 16 for the gaps and 22 below the last
// make 1024. Adding a button means raising this by 166.
constexpr float kDrawerHeight = 1024;  // six buttons
constexpr float kGearX = 100;  // centre of the gear from the left edge
constexpr float kGearY = 180;  // and from the top, level with the gold counter, below a phone's status bar
// 180 + 75 + 12 = 267, which is 12 units below the gear's lower edge.
constexpr float kDrawerTop = kGearY + kRoundButton / 2 + 12;

// The drawer's button names, as text ids.
constexpr const char* kMusicLabel = "drawer.music";
constexpr const char* kSoundLabel = "drawer.sound";
constexpr const char* kLevelsLabel = "drawer.levels";
constexpr const char* kRateLabel = "drawer.rate";
constexpr const char* kShareLabel = "drawer.share";
constexpr const char* kHowToPlayLabel = "drawer.howToPlay";

// The game's name as a strip of board tiles, alternately raised and lowered like a hex row.
void BuildTitle(GameObject& menu) {
    GameObject* title = FromTop(menu, "Title", {1000, 380}, 0, 610);
    const std::string letters[] = {"V", "E", "L", "M", "O", "R", "A"};
    constexpr float kTile = 176;
    // Flat-topped hexes in a row interlock at three quarters of their width: 132 units for a
    // 176-unit tile.
    constexpr float kStep = kTile * 0.75f;
    // Tile 3 is the middle one at x = 0, so the centres run from -396 to 396 and the row is 968
    // wide, inside the title's 1000. The count and the 3 must change together with the letters.
    for (int i = 0; i < 7; ++i) {
        const float x = (static_cast<float>(i) - 3) * kStep;
        // Neighbouring flat-topped hexes sit half a tile apart in height, edge to edge.
        const float y = (i % 2 == 0 ? 1.0f : -1.0f) * kTile * 0.87f / 4;
        // Tiles are 153.12 high, so y is 38.28 up for even tiles and down for odd ones; the
        // difference of 76.56 is half a tile.
        GameObject* tile = Centre(*title, "Tile" + letters[i], {kTile, kTile * 0.87f}, {x, y});
        Picture(*tile, "hex_tile_normal");
        GameObject* letter = Centre(*tile, "Letter", {kTile, kTile * 0.8f}, {0, 4});
        WrappingLabel(*letter, letters[i], 96, kLetterInk);
    }
    GameObject* ribbon = FromTop(menu, "Tagline", {760, 150}, 0, 860);
    Picture(*ribbon, "ribbon");
    ShadowedWrappingLabel(*ribbon, "Text", Texts::Get("menu.ribbon"), {520, 80}, {0, 8}, 50, kCream, kShadow);
}

}  // namespace

// The returned component holds pointers to the level text, the badge and its count, so those
// objects have to live as long as the menu does.
MenuScreenObj* BuildMenuScreen(GameObject& canvas) {
    GameObject* root = canvas.CreateChild("Menu");
    root->rect().Stretch();
    auto* menu = root->AddComponent<MenuScreenObj>();
    menu->id = "menu";
    menu->showTransition = Fade(0.25f, UIAnimation::Style::EaseOut);
    menu->hideTransition = Fade(0.25f, UIAnimation::Style::EaseIn);

    BuildTitle(*root);

    GameObject* play = FromTop(*root, "Play", {760, 220}, 0, 1230);
    // The last argument lets the picture take touches, which the button made on the same object
    // needs.
    Picture(*play, "button_primary", true);
    MakeButton(*play, Call(menu, &MenuScreenObj::OnEventPlay));
    // The label spans -14 to 86 around the button's middle and the level line below spans -70 to
    // -18, so just 4 units separate them at normal text size.
    ShadowedWrappingLabel(*play, "Label", Texts::Get("menu.play"), {600, 100}, {0, 36}, 96, kPlayInk, kPlayShadow);
    GameObject* level = Centre(*play, "Level", {600, 52}, {0, -44});
    // Built with level 1 as its text; the menu keeps the pointer, so the number can be replaced
    // later.
    menu->playLevelText = WrappingLabel(*level, Texts::Format("level.number", {{"n", "1"}}), 42, Color::FromRgba8(0xF4, 0xFF, 0xE8));
    // Larger text makes both lines taller: they move apart so that "Play" keeps clear of "Level N".
    for (const char* name : {"Label", "LabelShadow"})
        if (GameObject* label = play->Find(name)) label->AddComponent<LargeTextArea>()->shift = {0, 10};
    level->AddComponent<LargeTextArea>()->shift = {0, -14};

    // Room for the daily-challenge and achievements buttons; the badge waits on the latter's place.
    GameObject* extras = FromTop(*root, "Extras", {760, 200}, 0, 1520);
    Centre(*extras, "DailySlot", {180, 180}, {-150, 0});
    GameObject* achievements = Centre(*extras, "AchievementsSlot", {180, 180}, {150, 0});
    // Centred 62 units out from the slot's middle with a half size of 36, the badge reaches 98 and
    // so overhangs the 90-unit edge by 8.
    GameObject* badge = Centre(*achievements, "AchievementBadge", {72, 72}, {62, 62});
    Picture(*badge, "badge");
    GameObject* count = Centre(*badge, "Count", {60, 50}, {0, 1});
    menu->inforAchievement = WrappingLabel(*count, "", 34, kPlayInk);
    menu->notifAchievementObj = badge;
    // Hidden while its count is still empty.
    badge->SetActive(false);
    return menu;
}

// Adds the component to a screen object that already exists and builds no children; the fades
// match the menu's, so the two screens cross over at the same pace.
GameScreenObj* MakeGameScreen(GameObject& screen) {
    auto* game = screen.AddComponent<GameScreenObj>();
    game->id = "game";
    game->showTransition = Fade(0.25f, UIAnimation::Style::EaseOut);
    game->hideTransition = Fade(0.25f, UIAnimation::Style::EaseIn);
    return game;
}

// Makes the controller without visible parts. Those come from BuildSettingsSet, which reads
// positionHide and the ShareAction set here, so this has to run first.
SettingPopup* BuildSettingPopup(GameObject& managers, const LinkSettings& links, ScreenNotice* notice) {
    GameObject* obj = managers.CreateChild("SettingPopup");
    auto* settings = obj->AddComponent<SettingPopup>();
    settings->rateLink = links.rateLink;
    // Off is at index 0 and on at index 1, the same order for music and sound.
    settings->musicSprites = {SpriteManager::LoadArt("music_off"), SpriteManager::LoadArt("music_on")};
    settings->soundSprites = {SpriteManager::LoadArt("sound_off"), SpriteManager::LoadArt("sound_on")};
    // The drawer hangs from its mask's top edge: shown at 0, hidden its whole height above.
    settings->positionShow = 0;
    settings->positionHide = kDrawerHeight;
    // Kept on the popup's own object, because BuildSettingsSet looks it up there with
    // GetComponent.
    auto* share = obj->AddComponent<ShareAction>();
    share->storeLink = links.storeLink;
    share->notice = notice;
    return settings;
}

// Gives one screen its drawer and gear. Icons and containers are appended to the shared popup's
// lists, so a call for another screen adds to them and replaces nothing; calling it twice for one
// screen would give that screen two sets.
void BuildSettingsSet(GameObject& screen, SettingPopup& settings) {
    // May be null if the popup was made without one; the Share button then gets an empty action.
    ShareAction* share = settings.gameObject().GetComponent<ShareAction>();

    // The mask reaches right of the buttons' column far enough for their labels.
    constexpr float kMaskWidth = kDrawerWidth + ListScreenWidgets::kDrawerLabelRoom;
    // Created before the gear, so the gear comes later among the screen's children. The names of
    // both are looked up by FitSceneToSafeArea.
    GameObject* drawer = screen.CreateChild("SettingsDrawer");
    drawer->rect().SetAnchors({0, 1}, {0, 1});
    // The pivot lies 95 units from the left, on the middle of the button column and not of the
    // mask. Placing it at kGearX therefore lines the buttons up under the gear, with the mask's
    // left edge at 5.
    drawer->rect().pivot = {kDrawerWidth / 2 / kMaskWidth, 1};
    drawer->rect().sizeDelta = {kMaskWidth, kDrawerHeight};
    drawer->rect().anchoredPosition = {kGearX, -kDrawerTop};
    // Clips the button set while it is outside this rectangle; without it the hidden drawer would
    // show above its place.
    drawer->AddComponent<engine::RectMask2D>();

    GameObject* set = drawer->CreateChild("SettingsButtons");
    set->rect().SetAnchors({0, 1}, {0, 1});
    set->rect().pivot = {0.5f, 1};
    set->rect().sizeDelta = {kMaskWidth, kDrawerHeight};
    // Fills the mask's width and starts one full drawer height above it, so a new screen opens
    // with the drawer shut.
    set->rect().anchoredPosition = {kMaskWidth / 2, settings.positionHide};
    Picture(*set, "settings_drawer", true);  // taps between the buttons stop here, not on the board

    struct Entry {
        const char* name;
        const char* icon;
        const char* label;
        std::function<void()> onClick;
    };
    // Music and Sound must stay first and second, as the loop below picks out their icons by
    // index.
    const Entry entries[] = {
        {"Music", "music_on", kMusicLabel, Call(&settings, &SettingPopup::OnEventMusic)},
        {"Sound", "sound_on", kSoundLabel, Call(&settings, &SettingPopup::OnEventSound)},
        {"Levels", "list", kLevelsLabel, Call(&settings, &SettingPopup::OnEventChapter)},
        {"Rate", "rate", kRateLabel, Call(&settings, &SettingPopup::OnEventRate)},
        {"Share", "share", kShareLabel, share ? Call(share, &ShareAction::OnEventShare) : std::function<void()>([] {})},
        {"HowToPlay", "help", kHowToPlayLabel, Call(&settings, &SettingPopup::OnEventHowToPlay)},
    };
    constexpr float kGap = 16;
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        // The centre of button i, measured from the drawer's top: 97 for the first, 263 for the
        // second and 927 for the sixth, whose lower edge is at 1002 of 1024.
        const float top = 22 + kRoundButton / 2 + static_cast<float>(i) * (kRoundButton + kGap);
        // The buttons in a column at the left, their labels beside them.
        GameObject* button =
            FromTop(*set, entries[i].name, {kRoundButton, kRoundButton}, (kDrawerWidth - kMaskWidth) / 2, top);
        engine::Image* icon = RoundButton(*button, SpriteManager::LoadArt(entries[i].icon), entries[i].onClick);
        ListScreenWidgets::DrawerLabel(*button, Texts::Get(entries[i].label));
        // The popup collects these two icons from each screen, so that one switch can update them
        // all.
        if (i == 0) settings.musicIcons.emplace_back(icon);
        if (i == 1) settings.soundIcons.emplace_back(icon);
    }
    // This is the part that slides; the mask around it stays where it is.
    settings.buttonsSettingContainer.emplace_back(&set->rect());

    GameObject* gear = screen.CreateChild("Settings");
    gear->rect().SetAnchors({0, 1}, {0, 1});
    gear->rect().sizeDelta = {kRoundButton, kRoundButton};
    gear->rect().anchoredPosition = {kGearX, -kGearY};
    engine::Image* cog =
        RoundButton(*gear, SpriteManager::LoadArt("gear"), Call(&settings, &SettingPopup::OnEventSettingClicked));
    // The picture is smaller than the 150-unit touch area around it. The picture's transform, not
    // the button's, goes into the popup's list below.
    cog->rectTransform().sizeDelta = {104, 104};
    settings.settingIcons.emplace_back(&cog->rectTransform());
}

// The rate link goes to a UrlOpener on the dialog's own object, which the prompt holds as its
// store page. The objects are stacked by fixed heights, so moving one means checking its
// neighbours.
RatePrompt* BuildRatePopup(GameObject& canvas, const LinkSettings& links) {
    GameObject* root = canvas.CreateChild("RatePopup");
    root->rect().Stretch();
    auto* dim = root->AddComponent<engine::Image>();
    // 0xA0 of 0xFF leaves the screen behind about 63 percent covered.
    dim->color = Color::FromRgba8(0x14, 0x04, 0x10, 0xA0);
    dim->raycastTarget = true;  // nothing below takes a touch while the dialog is open
    root->AddComponent<engine::CanvasGroup>();
    auto* prompt = root->AddComponent<RatePrompt>();
    auto* opener = root->AddComponent<UrlOpener>();
    opener->Url = links.rateLink;
    prompt->storePage = opener;
    prompt->animType = PopUpFrameWork::Popup::AnimType::Zoom;
    prompt->animDuration = 0.3f;
    // Rises to 1.06 at 70 percent of the time, 0.21 of the 0.3 seconds, then settles at 1: a
    // slight overshoot. The last key has to be 1 for the panel to end at its real size.
    prompt->animCurve = engine::AnimationCurve{engine::Keyframe{0, 0, 0, 3.5f}, engine::Keyframe{0.7f, 1.06f, 0, 0},
                                               engine::Keyframe{1, 1, 0, 0}};

    GameObject* panel = Centre(*root, "Panel", {820, 1000}, {0, 40});
    Picture(*panel, "popup_frame", true);
    // The panel alone is handed over for the animation, apart from the root with its full-screen
    // dim.
    prompt->animContainer = &panel->rect();
    ShadowedWrappingLabel(*panel, "Title", Texts::Get("rate.title"), {700, 100}, {0, 398}, 60, kCream, kShadow);
    GameObject* heart = Centre(*panel, "Heart", {150, 150}, {0, 232});
    Picture(*heart, "rate");
    // Spans 5 to 155, between the heart's lower edge at 157 and RateNow's upper edge at 3, so a
    // taller box would overlap one of them.
    GameObject* message = Centre(*panel, "Message", {700, 150}, {0, 80});  // between the heart and RateNow
    engine::Text* body =
        WrappingLabel(*message, Texts::Get("rate.message"), 42, kLetterInk, false);
    // Keeps the message at its set size of 42 instead of letting the text be resized to its box.
    body->bestFit = false;

    // The three answers stand well apart: 150-unit buttons, 20 units or more between them, and the
    // last inside the panel's frame.
    GameObject* rate = Centre(*panel, "RateNow", {560, 150}, {0, -72});
    Picture(*rate, "button_primary", true);
    MakeButton(*rate, Call(prompt, &RatePrompt::OnEventRate));
    ShadowedWrappingLabel(*rate, "Label", Texts::Get("rate.now"), {400, 90}, {0, 8}, 64, kPlayInk, kPlayShadow);

    // Spans -320 to -170, which leaves 23 units under RateNow's lower edge at -147.
    GameObject* later = Centre(*panel, "Later", {560, 150}, {0, -245});
    Picture(*later, "button_secondary", true);
    MakeButton(*later, Call(prompt, &RatePrompt::OnEventLater));
    ShadowedWrappingLabel(*later, "Label", Texts::Get("rate.later"), {400, 90}, {0, 8}, 60, kPlayInk,
                          Color::FromRgba8(0x12, 0x3E, 0x78, 0xB0));

    // Spans -472 to -340: 20 units below Later and 28 above the panel's lower edge at -500.
    GameObject* never = Centre(*panel, "Never", {420, 132}, {0, -406});
    // This answer is plain text without a picture, so a fully transparent image gives the button
    // an area to press.
    auto* hit = never->AddComponent<engine::Image>();
    hit->color = Color::Clear();
    hit->raycastTarget = true;
    MakeButton(*never, Call(prompt, &RatePrompt::OnEventNever));
    GameObject* neverText = Centre(*never, "Label", {400, 70});
    WrappingLabel(*neverText, Texts::Get("rate.never"), 40, Color::FromRgba8(0x8A, 0x5A, 0x4A));

    // Switched off last, when the tree is complete; it stays hidden until the prompt is shown.
    root->SetActive(false);
    return prompt;
}

// Laid out like the rate dialog but with a plain fade, so no curve is set. Stay and Quit are
// hooked to the QuitPopup on the root.
QuitPopup* BuildQuitPopup(GameObject& canvas) {
    GameObject* root = canvas.CreateChild("QuitPopup");
    root->rect().Stretch();
    auto* dim = root->AddComponent<engine::Image>();
    dim->color = Color::FromRgba8(0x14, 0x04, 0x10, 0xA0);
    dim->raycastTarget = true;
    root->AddComponent<engine::CanvasGroup>();
    auto* quit = root->AddComponent<QuitPopup>();
    quit->animType = PopUpFrameWork::Popup::AnimType::Fade;
    quit->animDuration = 0.2f;

    GameObject* panel = Centre(*root, "Panel", {820, 560}, {0, 40});
    Picture(*panel, "popup_frame", true);
    quit->animContainer = &panel->rect();
    WrappingLabel(*Centre(*panel, "Title", {700, 110}, {0, 90}), Texts::Get("quit.title"), 62, kLetterInk);
    // The two buttons are 330 wide and centred 185 to either side, which leaves 40 units between
    // them and 60 to each edge of the panel.
    GameObject* stay = Centre(*panel, "Stay", {330, 150}, {-185, -120});
    Picture(*stay, "button_primary", true);
    MakeButton(*stay, Call(quit, &QuitPopup::OnEventStay));
    ShadowedWrappingLabel(*stay, "Label", Texts::Get("quit.stay"), {280, 90}, {0, 8}, 60, kPlayInk, kPlayShadow);
    GameObject* leave = Centre(*panel, "Quit", {330, 150}, {185, -120});
    Picture(*leave, "button_secondary", true);
    MakeButton(*leave, Call(quit, &QuitPopup::OnEventQuit));
    ShadowedWrappingLabel(*leave, "Label", Texts::Get("quit.quit"), {280, 90}, {0, 8}, 60, kPlayInk,
                          Color::FromRgba8(0x12, 0x3E, 0x78, 0xB0));
    root->SetActive(false);
    return quit;
}

// Builds one notice for both plain messages and messages with an offer; ScreenNotice gets the
// sizes for both forms and pointers to the parts that differ.
ScreenNotice* BuildNotice(GameObject& canvas) {
    GameObject* root = canvas.CreateChild("Notice");
    root->rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    root->rect().sizeDelta = {700, 110};  // between the gear and the gold, should it have to climb there
    // With a height of 110 this covers 30 to 140 above the bottom edge, within the 150-unit
    // booster strip.
    root->rect().anchoredPosition = {0, 85};  // below the game screen's clue lines
    Picture(*root, "banner_word");
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;  // a passing note, never in the way of a tap
    group->interactable = false;
    auto* notice = root->AddComponent<ScreenNotice>();
    // The notice holds the group, and through it the two flags set above.
    notice->group = group;
    GameObject* text = Centre(*root, "Text", {630, 80}, {0, 4});
    notice->label = WrappingLabel(*text, "", 40, Color::FromRgba8(0x4A, 0x12, 0x30));
    notice->labelWidth = 630;
    // The offer's button starts at x = 115, so the full 630 would run beneath it. From the same
    // left edge of -315, a width of 410 ends at 95, 20 units short of the button.
    notice->labelWidthOffer = 410;
    // Added to the resting 85 this gives a centre at 275 and a lower edge at 220, clear of the
    // strip's top at 150.
    notice->offerLift = 190;  // over the booster strip, whose buttons an offer must not cover
    // The offer's button, at the right end, only while an offer is shown.
    GameObject* offer = Centre(*root, "NoticeAction", {220, 92}, {225, 2});
    Picture(*offer, "button_primary", true);
    notice->offerButton = MakeButton(*offer, Call(notice, &ScreenNotice::OnEventOffer));
    // The picture keeps to the notice's height; a clear band round it takes a finger's press (48 dp).
    auto* reach = Centre(*offer, "Reach", {240, 128}, {0, 0})->AddComponent<engine::Image>();
    // Transparent but touchable: it extends 18 units above and below the 92-unit button and 10 to
    // each side.
    reach->color = Color::Clear();
    reach->raycastTarget = true;
    GameObject* offerText = Centre(*offer, "Label", {190, 70}, {0, 6});
    notice->offerLabel = WrappingLabel(*offerText, Texts::Get("notice.watch"), 44, kPlayInk);
    // Off separately from the root, so that showing the notice does not bring the button up with a
    // plain message.
    offer->SetActive(false);
    root->SetActive(false);
    return notice;
}
