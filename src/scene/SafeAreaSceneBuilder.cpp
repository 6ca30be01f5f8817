/*
 * Moves parts of an already built scene into stretched panels that carry AdjustRectForSafeArea, so
 * those parts are placed against the panel and not the whole screen. Tuning starts from built-in
 * values, can be replaced from JSON, and reaches a panel through ApplyTo when WrapInSafePanel
 * creates it. FitSceneToSafeArea must run once the header, settings sets and notice exist, since
 * it only moves objects it is handed or finds by name. It also lays out the board and clue lines,
 * and adds a mask canvas for a pinned display with cutouts or rounded corners.
 */
#include "scene/SafeAreaSceneBuilder.h"

#include <string>

#include "economy/SpriteManager.h"
#include "engine/core/Display.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/AdjustRectForSafeArea.h"
#include "platform/DisplayCutoutMask.h"

using engine::GameObject;

// A new tuning field has to be added in three places: the struct, this list and ApplyTo. The
// spellings must match the struct's member names.
JSON_RECORD(SafeAreaTuning, adjustForBannerAd, bannerHeightMobile, bannerHeightLarge2, bannerHeightTable, ratio,
            originOffSetMax, originOffSetMin, addWidthScreenNormal, addHeightScreenNormal, addWidthScreenRatioEqual2,
            addHeightcreenRatioEqual2, addOffSetMaxEqual2, addOffSetMinEqual2, addWidthScreenRatioLarge2,
            addHeightcreenRatioLarge2, addOffSetMaxLarge2, addOffSetMinLarge2, addWidthScreenRatioTablet,
            addHeightcreenRatioTablet, addOffSetMaxTablet, addOffSetMinTablet, ratioTablet)
JSON_RECORD(SafeAreaSettings, header, bottomPanel)

namespace {

// The game screen's fixed bands, in canvas units: the word banner ends 698 below the top of the
// safe area, and the clue lines sit on the booster strip.
constexpr float kBoardTop = 700;
constexpr float kClueBandHeight = 330;
constexpr float kClueBandInset = 60;
constexpr float kBoardInset = 30;
constexpr float kBoardGap = 10;

engine::Vec2 V(const std::array<float, 2>& a) { return {a[0], a[1]}; }

}  // namespace

void SafeAreaTuning::ApplyTo(AdjustRectForSafeArea& p) const {
    p.adjustForBannerAd = adjustForBannerAd;
    p.bannerHeightMobile = bannerHeightMobile;
    p.bannerHeightLarge2 = bannerHeightLarge2;
    p.bannerHeightTable = bannerHeightTable;
    p.ratio = ratio;
    p.originOffSetMax = V(originOffSetMax);
    p.originOffSetMin = V(originOffSetMin);
    p.addWidthScreenNormal = addWidthScreenNormal;
    p.addHeightScreenNormal = addHeightScreenNormal;
    p.addWidthScreenRatioEqual2 = addWidthScreenRatioEqual2;
    p.addHeightcreenRatioEqual2 = addHeightcreenRatioEqual2;
    p.addOffSetMaxEqual2 = V(addOffSetMaxEqual2);
    p.addOffSetMinEqual2 = V(addOffSetMinEqual2);
    p.addWidthScreenRatioLarge2 = addWidthScreenRatioLarge2;
    p.addHeightcreenRatioLarge2 = addHeightcreenRatioLarge2;
    p.addOffSetMaxLarge2 = V(addOffSetMaxLarge2);
    p.addOffSetMinLarge2 = V(addOffSetMinLarge2);
    p.addWidthScreenRatioTablet = addWidthScreenRatioTablet;
    p.addHeightcreenRatioTablet = addHeightcreenRatioTablet;
    p.addOffSetMaxTablet = V(addOffSetMaxTablet);
    p.addOffSetMinTablet = V(addOffSetMinTablet);
    p.ratioTablet = ratioTablet;
}

SafeAreaSettings LoadSafeAreaSettings(std::string_view path) {
    SafeAreaSettings settings;
    // Set before the file is read because the struct's own default is false: with no file, the
    // bottom panel still keeps the banner's room while the header does not.
    settings.bottomPanel.adjustForBannerAd = true;
    const auto text = engine::Resources::TryLoadText(path);
    if (!text) return settings;
    std::string error;
    if (!engine::FromJsonText(*text, settings, &error))
        engine::Log::Error("[SafeArea] Settings file " + std::string(path) + " cannot be read (" + error +
                           "); the built-in values are used.");
    return settings;
}

// Members that are null or not direct children of the parent are skipped in both loops, and the
// rest move in list order. If none qualify, an empty panel is still created and returned.
AdjustRectForSafeArea* WrapInSafePanel(GameObject& parent, const char* name, const std::vector<GameObject*>& members,
                                       const SafeAreaTuning& tuning) {
    // Lowest sibling index among the members: for children at 2 and 4 it is 2. It is read before
    // anything moves, as indices shift once members leave the parent. If it stays -1, the panel
    // remains where CreateChild put it.
    int index = -1;
    for (GameObject* m : members)
        if (m && m->parent() == &parent && (index < 0 || m->GetSiblingIndex() < index)) index = m->GetSiblingIndex();
    GameObject* panel = parent.CreateChild(name);
    panel->rect().Stretch();
    if (index >= 0) panel->SetSiblingIndex(index);
    for (GameObject* m : members)
        if (m && m->parent() == &parent) m->SetParent(panel);
    auto* fit = panel->AddComponent<AdjustRectForSafeArea>();
    tuning.ApplyTo(*fit);
    return fit;
}

GameObject* FitSceneToSafeArea(engine::Scene& scene, const SafeAreaParts& parts, const SafeAreaSettings& settings) {
    if (!parts.canvas) return nullptr;
    GameObject& canvas = *parts.canvas;
    if (parts.header) WrapInSafePanel(canvas, "HeaderSafeArea", {parts.header}, settings.header);
    for (GameObject* screen : parts.screens) {
        if (!screen) continue;
        // BuildSettingsSet gives its drawer and gear these names; renaming either one there would
        // leave it outside the panel.
        WrapInSafePanel(*screen, "TopSafeArea", {screen->Find("SettingsDrawer"), screen->Find("Settings")},
                        settings.header);
    }

    // Stays null when there is no game screen, and that null is what the caller gets.
    GameObject* bottom = nullptr;
    if (GameObject* game = parts.gameScreen) {
        WrapInSafePanel(*game, "GameTop", {parts.hintPanel, parts.wordBanner}, settings.header);
        bottom = &WrapInSafePanel(*game, "BottomPanel", {parts.clueLines, parts.board}, settings.bottomPanel)
                      ->gameObject();
        if (GameObject* clues = parts.clueLines) {
            auto& r = clues->rect();
            // The anchors are set after the wrapping, so they are relative to the bottom panel.
            // The clue lines then fill 150 to 480 above its bottom edge.
            r.SetAnchors({0, 0}, {1, 0});
            r.pivot = {0.5f, 0};
            r.anchoredPosition = {0, kBoosterStrip};
            r.sizeDelta = {-2 * kClueBandInset, kClueBandHeight};
        }
        if (GameObject* board = parts.board) {
            // Between the word banner and the clue lines, whatever the screen leaves between them.
            auto& r = board->rect();
            r.SetAnchors({0, 0}, {1, 1});
            r.pivot = {0.5f, 0.5f};
            // The bottom edge is at 150 + 330 + 10 = 490 and the top edge 700 below the panel's
            // top, so a panel 1900 high gives a board 710 high.
            r.SetOffsetMin({kBoardInset, kBoosterStrip + kClueBandHeight + kBoardGap});
            r.SetOffsetMax({-kBoardInset, -kBoardTop});
        }
    }
    if (parts.notice) WrapInSafePanel(canvas, "NoticeSafeArea", {parts.notice}, settings.bottomPanel);

    const engine::DisplayInfo& display = engine::Display::Current();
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
