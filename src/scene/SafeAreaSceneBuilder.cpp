/*
 * Rearranges an already built scene so that its interface stays inside the usable part of the
 * display. FitSceneToSafeArea goes through the parts it is handed, and WrapInSafePanel moves the
 * given children into a new panel whose AdjustRectForSafeArea is filled in by ApplySafeAreaTuning.
 * List screens get that component directly, without a panel in between. The game screen's clue
 * lines and board are then laid out again, because their parent is now the bottom panel. The parts
 * have to be built and parented before this runs, since children are looked up by name and by
 * parent.
 */
#include "scene/SafeAreaSceneBuilder.h"

#include <string>

#include "economy/SpriteManager.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/AdjustRectForSafeArea.h"
#include "platform/DisplayCutoutMask.h"

using engine::GameObject;

namespace {

// The game screen's fixed bands, in canvas units: the word banner ends 698 below the top of the
// safe area, and the clue lines sit on the booster strip.
constexpr float kBoardTop = 700;
// Measured up from the booster strip, so the band covers 150 to 480 units above the panel's bottom
// edge.
constexpr float kClueBandHeight = 330;
// Left free on each side of the clue lines, 120 units in all.
constexpr float kClueBandInset = 60;
constexpr float kBoardInset = 30;
constexpr float kBoardGap = 10;

engine::Vec2 V(const std::array<float, 2>& a) { return {a[0], a[1]}; }

}  // namespace

// Copies field by field, so a new tuning value takes effect only once it has a line here as well;
// the offsets go through V because the settings hold them as two-element arrays.
void ApplySafeAreaTuning(const SafeAreaTuning& t, AdjustRectForSafeArea& p) {
    p.adjustForBannerAd = t.adjustForBannerAd;
    p.bannerHeightMobile = t.bannerHeightMobile;
    p.bannerHeightLarge2 = t.bannerHeightLarge2;
    p.bannerHeightTable = t.bannerHeightTable;
    p.ratio = t.ratio;
    p.originOffSetMax = V(t.originOffSetMax);
    p.originOffSetMin = V(t.originOffSetMin);
    p.addWidthScreenNormal = t.addWidthScreenNormal;
    p.addHeightScreenNormal = t.addHeightScreenNormal;
    p.addWidthScreenRatioEqual2 = t.addWidthScreenRatioEqual2;
    p.addHeightcreenRatioEqual2 = t.addHeightcreenRatioEqual2;
    p.addOffSetMaxEqual2 = V(t.addOffSetMaxEqual2);
    p.addOffSetMinEqual2 = V(t.addOffSetMinEqual2);
    p.addWidthScreenRatioLarge2 = t.addWidthScreenRatioLarge2;
    p.addHeightcreenRatioLarge2 = t.addHeightcreenRatioLarge2;
    p.addOffSetMaxLarge2 = V(t.addOffSetMaxLarge2);
    p.addOffSetMinLarge2 = V(t.addOffSetMinLarge2);
    p.addWidthScreenRatioTablet = t.addWidthScreenRatioTablet;
    p.addHeightcreenRatioTablet = t.addHeightcreenRatioTablet;
    p.addOffSetMaxTablet = V(t.addOffSetMaxTablet);
    p.addOffSetMinTablet = V(t.addOffSetMinTablet);
    p.ratioTablet = t.ratioTablet;
}

// Null members and those with another parent are left alone, so callers can pass the result of a
// failed lookup. The panel is created even when no member qualifies.
AdjustRectForSafeArea* WrapInSafePanel(GameObject& parent, const char* name, const std::vector<GameObject*>& members,
                                       const SafeAreaTuning& tuning) {
    // Stays -1 when no member qualifies, and the new panel then keeps the place CreateChild gave
    // it.
    int index = -1;
    // The lowest index wins whatever the order of the list: members at 5 and 3 give 3. It is read
    // before the panel exists and before a member moves, as both change the parent's children.
    for (GameObject* m : members)
        if (m && m->parent() == &parent && (index < 0 || m->GetSiblingIndex() < index)) index = m->GetSiblingIndex();
    GameObject* panel = parent.CreateChild(name);
    panel->rect().Stretch();
    if (index >= 0) panel->SetSiblingIndex(index);
    // The same test as above, so just the members that counted for the index are moved.
    for (GameObject* m : members)
        if (m && m->parent() == &parent) m->SetParent(panel);
    auto* fit = panel->AddComponent<AdjustRectForSafeArea>();
    ApplySafeAreaTuning(tuning, *fit);
    return fit;
}

// Returns null without a canvas or without a game screen; the other parts are optional, and a
// missing one is skipped.
GameObject* FitSceneToSafeArea(engine::Scene& scene, const SafeAreaParts& parts, const SafeAreaSettings& settings) {
    if (!parts.canvas) return nullptr;
    GameObject& canvas = *parts.canvas;
    if (parts.header) WrapInSafePanel(canvas, "HeaderSafeArea", {parts.header}, settings.header);
    for (GameObject* screen : parts.screens) {
        if (!screen) continue;
        // The names must match those BuildSettingsSet gives its objects, and both must be direct
        // children of the screen, or WrapInSafePanel passes them over.
        WrapInSafePanel(*screen, "TopSafeArea", {screen->Find("SettingsDrawer"), screen->Find("Settings")},
                        settings.header);
    }

    for (GameObject* screen : parts.wholeScreens) {
        if (!screen) continue;
        ApplySafeAreaTuning(settings.bottomPanel, *screen->AddComponent<AdjustRectForSafeArea>());
    }

    GameObject* bottom = nullptr;
    if (GameObject* game = parts.gameScreen) {
        WrapInSafePanel(*game, "GameTop", {parts.hintPanel, parts.wordBanner}, settings.header);
        // The component is returned, but callers need the object that carries it, to hang more
        // children on.
        bottom = &WrapInSafePanel(*game, "BottomPanel", {parts.clueLines, parts.board}, settings.bottomPanel)
                      ->gameObject();
        if (GameObject* clues = parts.clueLines) {
            auto& r = clues->rect();
            // Anchored along the bottom edge with the pivot at the bottom, so the y position below
            // is the band's lower edge and not its middle.
            r.SetAnchors({0, 0}, {1, 0});
            r.pivot = {0.5f, 0};
            r.anchoredPosition = {0, kBoosterStrip};
            r.sizeDelta = {-2 * kClueBandInset, kClueBandHeight};
        }
        if (GameObject* board = parts.board) {
            // Between the word banner and the booster strip; the board itself keeps its bottom edge
            // above the clue lines it finds there, so a short list leaves it more room.
            auto& r = board->rect();
            r.SetAnchors({0, 0}, {1, 1});
            r.pivot = {0.5f, 0.5f};
            // Offsets count from the panel's own corners, hence the minus signs at the top right.
            // A panel 1920 high leaves the board 1920 - 160 - 700 = 1060 units here.
            r.SetOffsetMin({kBoardInset, kBoosterStrip + kBoardGap});
            r.SetOffsetMax({-kBoardInset, -kBoardTop});
        }
    }
    if (parts.notice) WrapInSafePanel(canvas, "NoticeSafeArea", {parts.notice}, settings.bottomPanel);

    const engine::DisplayInfo& display = engine::Display::Current();
    // The mask is added just for a pinned display that has cutouts or rounded corners to draw;
    // otherwise no extra canvas is made.
    if (engine::Display::IsPinned() && (!display.cutouts.empty() || display.cornerRadius > 0)) {
        // A canvas of its own, after the game's: drawn over everything, and never in the way of a touch.
        GameObject* glass = scene.CreateObject("DeviceMask");
        glass->AddComponent<engine::Canvas>();
        auto* mask = glass->AddComponent<DisplayCutoutMask>();
        mask->notchSprite = SpriteManager::LoadArt("cutout_notch");
        mask->holeSprite = SpriteManager::LoadArt("cutout_hole");
        mask->cornerSprite = SpriteManager::LoadArt("screen_corner");
    }
    return bottom;
}
