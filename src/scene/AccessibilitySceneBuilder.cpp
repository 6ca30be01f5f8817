#include "text/Texts.h"
#include "scene/AccessibilitySceneBuilder.h"

#include <functional>
#include <memory>
#include <string>

#include "board/WordHexaContainerManager.h"
#include "board/WordHexaKeyboardSelection.h"
#include "economy/SpriteManager.h"
#include "economy/TextShowEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "features/AccessibilitySettings.h"
#include "game/GameManager.h"
#include "board/ShowWordSelected.h"
#include "features/SettingPopup.h"
#include "hints/LevelHint.h"
#include "scene/ListScreenWidgets.h"
#include "ui/FocusRing.h"
#include "ui/LargeTextArea.h"
#include "ui/MotionPreference.h"
#include "ui/PrefabContainer.h"
#include "ui/ThemedText.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ListScreenWidgets::Call;

namespace {

// The drawer's round buttons, as the settings set lays them out.
constexpr float kRoundButton = 150;
constexpr float kDrawerColumn = 190;
constexpr float kGap = 16;
constexpr float kFirstTop = 22;
constexpr int kAuthoredButtons = 6;
constexpr int kAccessibilityButtons = 3;
#ifdef __EMSCRIPTEN__
constexpr int kPageButtons = 2;  // in a browser: the save out to a file, and back in (the page does both)
#else
constexpr int kPageButtons = 0;
#endif

// Clue lines and their band with larger text: each line 6 pixels taller (its label fills it, the
// board keeping the rest), the band 30 pixels nearer each side and reaching down to just above the
// screen's bottom edge, so that a layer's seven clues, and its longest, still fit.
constexpr float kClueLineGrowth = 6;
constexpr Vec2 kClueBandGrowth{60, 90};

// The switches' names, as text ids.
constexpr const char* kHighContrastLabel = "drawer.highContrast";
constexpr const char* kReducedMotionLabel = "drawer.reducedMotion";
constexpr const char* kLargeTextLabel = "drawer.largeText";

engine::Image* RoundButton(GameObject& set, const char* name, const char* label, float top,
                           const engine::SpriteRef& icon, std::function<void()> onClick) {
    // In the drawer's column at the left, the labels' room to its right.
    const float x = kDrawerColumn / 2 - set.rect().sizeDelta.x / 2;
    GameObject* button = ListScreenWidgets::FromTop(set, name, {kRoundButton, kRoundButton}, x, top);
    engine::Image* glyph = ListScreenWidgets::RoundButton(*button, icon, std::move(onClick));
    ListScreenWidgets::DrawerLabel(*button, Texts::Get(label));
    return glyph;
}

// Three more buttons under the drawer's own six; the drawer and its mask grow to hold them.
void ExtendDrawer(GameObject& screen, SettingPopup& settings, AccessibilitySettings& access) {
    GameObject* drawer = screen.Find("SettingsDrawer");
    if (!drawer) drawer = screen.Find("TopSafeArea/SettingsDrawer");  // inside the safe area once fitted
    GameObject* set = drawer ? drawer->Find("SettingsButtons") : nullptr;
    if (!set) return;
    constexpr int kButtons = kAuthoredButtons + kAccessibilityButtons + kPageButtons;
#ifdef __EMSCRIPTEN__
    constexpr float kPitch = kRoundButton + kGap - 10;  // ten buttons still clear a 16:9 screen's banner
#else
    constexpr float kPitch = kRoundButton + kGap;
#endif
    constexpr float kHeight = 2 * kFirstTop + kButtons * kRoundButton + (kButtons - 1) * (kPitch - kRoundButton);
    drawer->rect().sizeDelta.y = kHeight;
    set->rect().sizeDelta.y = kHeight;
    settings.positionHide = kHeight;
    set->rect().anchoredPosition.y = kHeight;
    auto top = [](int i) { return kFirstTop + kRoundButton / 2 + static_cast<float>(i) * kPitch; };
    access.highContrastIcons.emplace_back(RoundButton(*set, "HighContrast", kHighContrastLabel, top(kAuthoredButtons),
                                                      access.highContrastSprites[0],
                                                      Call(&settings, &SettingPopup::OnEventHighContrast)));
    access.reducedMotionIcons.emplace_back(RoundButton(*set, "ReducedMotion", kReducedMotionLabel, top(kAuthoredButtons + 1),
                                                       access.reducedMotionSprites[0],
                                                       Call(&settings, &SettingPopup::OnEventReducedMotion)));
    access.largeTextIcons.emplace_back(RoundButton(*set, "LargeText", kLargeTextLabel, top(kAuthoredButtons + 2),
                                                   access.largeTextSprites[0],
                                                   Call(&settings, &SettingPopup::OnEventLargeText)));
#ifdef __EMSCRIPTEN__
    RoundButton(*set, "ExportSave", "drawer.exportSave", top(kAuthoredButtons + 3), SpriteManager::LoadArt("save_export"),
                [] { EM_ASM({ if (Module.exportSave) Module.exportSave(); }); });
    RoundButton(*set, "ImportSave", "drawer.importSave", top(kAuthoredButtons + 4), SpriteManager::LoadArt("save_import"),
                [] { EM_ASM({ if (Module.importSave) Module.importSave(); }); });
    for (int i = 0; i < kAuthoredButtons; ++i)  // the drawer's own buttons at the same pitch
        if (GameObject* b = set->child(static_cast<std::size_t>(i))) b->rect().anchoredPosition.y = -top(i);
#endif
}

// The praise without its pop: a fade in, a moment, a fade out.
void AddCalmPraise(engine::Scene& scene) {
    auto* praise = scene.FindObjectOfType<TextShowEffect>();
    engine::Animator* animator =
        praise && praise->textImage ? praise->textImage->gameObject().GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    using engine::AnimatedProperty;
    using engine::Keyframe;
    constexpr float kFade = MotionPreference::kCalmFade;
    auto clip = std::make_shared<engine::AnimationClip>("PraiseCalm");
    const engine::AnimationCurve still{Keyframe{0, 1, 0, 0}, Keyframe{0.9f, 1, 0, 0}};
    clip->Add("", AnimatedProperty::ScaleX, still);
    clip->Add("", AnimatedProperty::ScaleY, still);
    clip->Add("", AnimatedProperty::Alpha,
              engine::AnimationCurve{Keyframe{0, 0, 0, 0}, Keyframe{kFade, 1, 0, 0}, Keyframe{0.9f - kFade, 1, 0, 0},
                                     Keyframe{0.9f, 0, 0, 0}});
    clip->On(0.9f, [](GameObject& image) { image.SetActive(false); });
    animator->clips.push_back(clip);
    praise->calmClip = "PraiseCalm";
}

void GrowLabel(GameObject* label, Vec2 growth) {
    if (!label) return;
    auto* kept = label->GetComponent<ThemedText>();
    if (!kept) kept = label->AddComponent<ThemedText>();
    kept->largeTextGrowth = growth;
}

// Labels whose boxes are cut to their authored size: with larger text they take this much more room
// (inside the pictures they sit on), so that the text is drawn larger instead of shrunk back to fit.
void MakeRoomForLargeLabels(engine::Scene& scene) {
    const struct {
        const char* path;
        Vec2 growth;
    } labels[] = {
        {"Canvas/HeaderSafeArea/Header/TextInfor0", {0, 20}},
        {"Canvas/HeaderSafeArea/Header/TextInfor1", {0, 6}},
        {"Canvas/Menu/Play/Label", {0, 40}},
        {"Canvas/Menu/Play/LabelShadow", {0, 40}},
        {"Canvas/Menu/Play/Level", {0, 16}},
        {"Canvas/Game/GameTop/SelectedWord/Word", {0, 16}},
        {"Canvas/RatePopup/Panel/Message", {60, 62}},
        {"Canvas/RatePopup/Panel/RateNow/Label", {0, 24}},
        {"Canvas/RatePopup/Panel/RateNow/LabelShadow", {0, 24}},
        {"Canvas/RatePopup/Panel/Later/Label", {0, 24}},
        {"Canvas/RatePopup/Panel/Later/LabelShadow", {0, 24}},
        {"Canvas/Ads/AdBanner/AdBannerTitle", {60, 12}},  // the two lines share the banner's height
        {"Canvas/Ads/AdBanner/AdBannerBody", {60, 8}},
        {"Canvas/Ads/AdBanner/AdBannerTag", {20, 8}},
        {"Canvas/Game/BottomPanel/Boosters/BoosterHint/Badge/Text", {16, 14}},
        {"Canvas/Game/BottomPanel/Boosters/BoosterFullWord/Badge/Text", {16, 14}},
        {"Canvas/Game/BottomPanel/Boosters/BoosterShuffle/Badge/Text", {16, 14}},
    };
    for (const auto& l : labels) GrowLabel(scene.Find(l.path), l.growth);
    // The rate dialog's message takes a third line: it moves up into room the heart gives up.
    if (GameObject* message = scene.Find("Canvas/RatePopup/Panel/Message"))
        message->AddComponent<LargeTextArea>()->shift = {0, 30};
    if (GameObject* heart = scene.Find("Canvas/RatePopup/Panel/Heart")) {
        auto* room = heart->AddComponent<LargeTextArea>();
        room->growth = {-40, -40};
        room->shift = {0, 22};
    }

    // Clue lines, made later from the template: each line and its label grow, and so does the band.
    auto* prefabs = scene.FindObjectOfType<PrefabContainer>();
    if (!prefabs) return;
    if (GameObject* band = prefabs->levelHintContainer.get()) {
        auto* area = band->AddComponent<LargeTextArea>();
        area->growth = kClueBandGrowth;
        // Its pivot is its bottom edge: it grows upwards and stays on the booster strip.
    }
    // Achievement rows, made from their template as the list scrolls: their labels take more room.
    if (engine::Template row = prefabs->achievementItemPrefab) {
        prefabs->achievementItemPrefab = [row](GameObject& parent) -> GameObject* {
            GameObject* item = row(parent);
            if (!item) return item;
            const struct {
                const char* path;
                Vec2 growth;
            } labels[] = {
                {"Name", {0, 14}},         {"Infor", {80, 8}},        {"Progress", {20, 8}},
                {"Reward/GoldReward", {30, 16}}, {"Claim/Label", {30, 16}}, {"Claim/LabelShadow", {30, 16}},
            };
            for (const auto& l : labels) GrowLabel(item->Find(l.path), l.growth);
            return item;
        };
    }
    engine::Template clue = prefabs->levelHintPrefab;
    if (!clue) return;
    prefabs->levelHintPrefab = [clue](GameObject& parent) -> GameObject* {
        GameObject* line = clue(parent);
        if (!line) return line;
        line->AddComponent<LargeTextArea>()->heightGrowth = kClueLineGrowth;
        GrowLabel(line->Find("Text"), {60, kClueLineGrowth + 8});
        return line;
    };
}

// A ring of two frames: a dark edge outside a yellow band, each drawn as four bars.
void BuildFocusRing(GameObject& canvas) {
    GameObject* root = canvas.CreateChild("FocusRing");
    root->rect().Stretch();
    auto* ring = root->AddComponent<FocusRing>();
    GameObject* frame = root->CreateChild("Frame");
    ring->frame = frame;
    struct Band {
        float inset, thickness;
        Color color;
    };
    const Band bands[] = {{0, 14, Color::FromRgba8(0x10, 0x06, 0x0C)}, {4, 7, Color::FromRgba8(0xFF, 0xD2, 0x1F)}};
    for (const Band& b : bands) {
        const struct {
            const char* name;
            Vec2 anchorMin, anchorMax, pivot;
            bool horizontal;
        } sides[] = {
            {"Top", {0, 1}, {1, 1}, {0.5f, 1}, true},
            {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, true},
            {"Left", {0, 0}, {0, 1}, {0, 0.5f}, false},
            {"Right", {1, 0}, {1, 1}, {1, 0.5f}, false},
        };
        for (const auto& side : sides) {
            GameObject* bar = frame->CreateChild(side.name);
            bar->rect().SetAnchors(side.anchorMin, side.anchorMax);
            bar->rect().pivot = side.pivot;
            const float x = side.pivot.x == 0 ? b.inset : side.pivot.x == 1 ? -b.inset : 0;
            const float y = side.pivot.y == 0 ? b.inset : side.pivot.y == 1 ? -b.inset : 0;
            bar->rect().anchoredPosition = {x, y};
            bar->rect().sizeDelta = side.horizontal ? Vec2{-2 * b.inset, b.thickness} : Vec2{b.thickness, -2 * b.inset};
            auto* image = bar->AddComponent<engine::Image>();
            image->color = b.color;
            image->raycastTarget = false;
        }
    }
    frame->SetActive(false);
}

}  // namespace

AccessibilitySettings* BuildAccessibilitySettings(GameObject& managers) {
    GameObject* holder = managers.CreateChild("AccessibilitySettings");
    holder->AddComponent<MotionPreference>();
    auto* access = holder->AddComponent<AccessibilitySettings>();
    const auto art = [](const char* name) { return SpriteManager::LoadArt(name); };
    access->highContrastSprites = {art("contrast_off"), art("contrast_on")};
    access->reducedMotionSprites = {art("motion_off"), art("motion_on")};
    access->largeTextSprites = {art("text_size_off"), art("text_size_on")};
    return access;
}

void BuildAccessibility(engine::Scene& scene, GameObject& canvas, AccessibilitySettings& access, SettingPopup& settings,
                        std::initializer_list<GameObject*> screens) {
    for (GameObject* screen : screens)
        if (screen) ExtendDrawer(*screen, settings, access);

    if (auto* board = scene.FindObjectOfType<WordHexaContainerManager>()) {
        auto* keys = board->gameObject().AddComponent<WordHexaKeyboardSelection>();
        keys->board = board;
        auto* game = static_cast<GameManager*>(board->gameManager.Peek());  // the scene's one controller
        keys->gameManager = game;
        if (game) keys->wordBanner = game->wordBanner.Peek();
    }
    AddCalmPraise(scene);
    MakeRoomForLargeLabels(scene);
    BuildFocusRing(canvas);
}
