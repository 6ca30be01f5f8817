/*
 * Build lays out the whole screen in one call from constant texts, sizes and positions, so
 * repeated builds describe the same picture. It goes section by section, using Box for placed
 * objects and Label for text that fills its parent, and returns a Demo with pointers to the parts
 * a caller may want to drive. Sprites load by names relative to the asset root; FindBuiltAssets
 * only returns a folder for that root and does not set it.
 */
#pragma once
// A busy game-like screen built from the toolkit alone: header, hint panel, a 25-tile hex board,
// booster buttons, a scroll list, a progress bar and a particle burst. Shared by the screenshot test
// and the UI benchmark.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/Text.h"
#include "engine/core/Utf8.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uidemo {

using namespace engine;

// The rasterised art of a build: beside the running program, or in one of the tree's build folders.
inline std::filesystem::path FindBuiltAssets(const std::filesystem::path& sourceAssets) {
    // The error code keeps the file calls below from throwing. If the link cannot be read, exe is
    // empty and the walk adds no candidates.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> candidates;
    // For a program in /a/build/tests this adds /a/build/tests/assets, /a/build/assets and
    // /a/assets, nearest first. The walk stops at the root folder, which is its own parent.
    for (auto d = exe.parent_path(); !d.empty() && d != d.parent_path(); d = d.parent_path()) candidates.push_back(d / "assets");
    for (const char* b : {"build-ui", "build"}) candidates.push_back(sourceAssets.parent_path() / b / "assets");
    // A folder counts only with both a rasterised tile and the font in it, and the first match
    // wins.
    for (const auto& c : candidates)
        if (std::filesystem::exists(c / "art" / "hex_tile_normal.png", ec) && std::filesystem::exists(c / "fonts" / "main.ttf", ec))
            return c;
    // The fallback is returned without that check, so the art may be absent there.
    return sourceAssets;
}

// Plain pointers into the scene, valid only while it lives. The list stays null when Build is told
// to leave it out, and tiles holds the board column by column, top to bottom.
struct Demo {
    GameObject* canvas = nullptr;
    GameObject* board = nullptr;
    std::vector<GameObject*> tiles;
    ScrollRect* list = nullptr;
    ParticleBurst* burst = nullptr;
    Button* hintButton = nullptr;
};

// Adds an Image only for a sprite or a colour other than opaque white. With the defaults the
// result is an invisible rectangle, used to give a layout group something to place.
inline GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const char* sprite = nullptr,
                       Color color = Color::White()) {
    GameObject* g = parent->CreateChild(name);
    g->rect().anchoredPosition = pos;
    g->rect().sizeDelta = size;
    if (sprite || color.a < 1 || !(color == Color::White())) {
        auto* img = g->AddComponent<Image>();
        if (sprite) img->sprite = SpriteLoader::Load(std::string("art/") + sprite + ".png");
        img->color = color;
    }
    return g;
}

// The text stretches over its parent, so the parent's size sets the room it has.
inline Text* Label(GameObject* parent, const std::string& text, float size, Color color,
                   TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* g = parent->CreateChild("label");
    g->rect().Stretch();
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

inline Demo Build(Scene& scene, bool withList = true) {
    Demo d;
    // Stays open until Build returns, so the batch closes only when the whole screen is in place.
    Scene::Batch batch(scene);
    d.canvas = scene.CreateObject("Canvas");
    d.canvas->AddComponent<Canvas>();
    GameObject* bg = Box(d.canvas, "background", {0, 0}, {0, 0}, "background");
    bg->rect().Stretch();
    const Color ink = Color::FromRgba8(74, 44, 22);
    const Color cream = Color::FromRgba8(255, 246, 226);

    // Header: a row of back button, title and gold.
    GameObject* header = Box(d.canvas, "header", {0, -70}, {-40, 120}, nullptr, Color::FromRgba8(40, 30, 70, 170));
    // Anchored along the whole top edge, so the width of -40 means 40 less than the canvas. With a
    // centred pivot, y = -70 and a height of 120 leave a gap of 10 above.
    header->rect().anchorMin = {0, 1};
    header->rect().anchorMax = {1, 1};
    auto* hl = header->AddComponent<HorizontalLayoutGroup>();
    hl->padding = {20, 20, 10, 10};
    hl->spacing = 20;
    hl->childAlignment = TextAnchor::MiddleLeft;
    GameObject* back = Box(header, "back", {0, 0}, {100, 100}, "back");
    back->AddComponent<Button>();
    GameObject* title = Box(header, "title", {0, 0}, {560, 100});
    Label(title, "BÖLÜM 12 · İLK ADIM", 54, cream, TextAnchor::MiddleLeft)->bold = true;
    Box(header, "coin", {0, 0}, {80, 80}, "coin");
    GameObject* gold = Box(header, "gold", {0, 0}, {180, 100});
    Label(gold, "1 250", 56, Color::FromRgba8(255, 214, 92), TextAnchor::MiddleLeft);

    // Hint panel: rows of letter slots with their clues.
    GameObject* panel = Box(d.canvas, "hints", {0, 620}, {1000, 420}, "panel");
    // Three rows of 104, two gaps of 14 and 60 of padding make 400, which fits the panel's height
    // of 420.
    auto* vl = panel->AddComponent<VerticalLayoutGroup>();
    vl->padding = {30, 30, 30, 30};
    vl->spacing = 14;
    vl->childAlignment = TextAnchor::UpperCenter;
    const char* words[] = {"KEDİ", "ÇİÇEK", "GÜNEŞ"};
    const char* clues[] = {"Miyavlayan ev dostu", "Bahçede açar, güzel kokar", "Gündüzleri gökyüzünde parlar"};
    for (int r = 0; r < 3; ++r) {
        GameObject* row = Box(panel, "row", {0, 0}, {940, 104});
        auto* rl = row->AddComponent<HorizontalLayoutGroup>();
        rl->spacing = 8;
        rl->childAlignment = TextAnchor::MiddleLeft;
        // Splits by letter and not by byte: "ÇİÇEK" takes 8 bytes in UTF-8 but needs 5 slots.
        const auto letters = Utf8::Letters(words[r]);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // Row r shows its first r + 1 letters, so the three rows have 1, 2 and 3 filled slots.
            const bool filled = static_cast<int>(i) <= r;
            GameObject* slot = Box(row, "slot", {0, 0}, {72, 72}, filled ? "hint_slot_filled" : "hint_slot");
            if (filled) Label(slot, letters[i], 46, ink)->bold = true;
        }
        GameObject* clue = Box(row, "clue", {0, 0}, {500, 90});
        auto* t = Label(clue, clues[r], 38, cream, TextAnchor::MiddleLeft);
        t->bestFit = true;
        t->minFontSize = 20;
    }

    // Board: 5 x 5 flat-topped hexes, columns offset by half a tile.
    d.board = Box(d.canvas, "board", {0, -80}, {760, 800});
    // Holds exactly 25 letters, one for each tile; a shorter string would be indexed past its end
    // below.
    const char* letters = "AEKİŞÇÖLUMĞRNTBYÜSDIOPZGH";
    const auto letterList = Utf8::Letters(letters);
    // A regular flat-topped hexagon is √3/2 times as high as it is wide: 160 gives about 139.
    const Vec2 tile{160, 139};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            const int i = c * 5 + r;
            // Tile 6 is column 1, row 1, and tiles 11 and 12 are column 2, rows 1 and 2. The three
            // touch one another, like a traced word.
            const bool selected = i == 6 || i == 11 || i == 12;
            // Columns are 120 apart, three quarters of a tile, so neighbours interlock. Odd
            // columns hang 69.5 lower, and the added 34.75 centres the board again: tile 0 lands
            // at (-240, 312.75) and tile 5 at (-120, 243.25).
            const Vec2 pos{(c - 2) * tile.x * 0.75f, (2 - r) * tile.y - (c % 2 ? tile.y / 2 : 0) + tile.y / 4};
            GameObject* t = Box(d.board, "tile" + std::to_string(i), pos, tile, selected ? "hex_tile_selected" : "hex_tile_normal");
            Label(t, letterList[static_cast<std::size_t>(i)], 78, selected ? cream : ink)->bold = true;
            d.tiles.push_back(t);
        }
    d.board->rect().localScale = {0.95f, 0.95f, 1};
    // The last three tiles, at the foot of the last column, are frozen in poses that animations
    // pass through, so a still frame covers rotation, scale and alpha.
    d.tiles[24]->rect().localEulerAngles.z = 12;        // shaking
    d.tiles[23]->rect().localScale = {0.6f, 0.6f, 1};   // appearing
    d.tiles[22]->AddComponent<CanvasGroup>()->alpha = 0.45f;  // fading out

    // A scroll list of level rows, clipped by its viewport.
    if (withList) {
        GameObject* view = Box(d.canvas, "list", {0, -640}, {1000, 200}, nullptr, Color::FromRgba8(20, 16, 40, 140));
        d.list = view->AddComponent<ScrollRect>();
        GameObject* content = view->CreateChild("content");
        // Anchors and pivot sit on the viewport's top edge, so the content grows downwards and a
        // positive y scrolls it up.
        content->rect().anchorMin = {0, 1};
        content->rect().anchorMax = {1, 1};
        content->rect().pivot = {0.5f, 1};
        content->rect().sizeDelta = {0, 0};
        auto* cl = content->AddComponent<VerticalLayoutGroup>();
        cl->spacing = 10;
        cl->padding = {20, 20, 10, 10};
        // Rows are created with width 0 and get their width from this group; their height of 90 is
        // their own.
        cl->childControlWidth = true;
        cl->childForceExpandWidth = true;
        // Eight rows of 90, seven gaps of 10 and 20 of padding need 810, far more than the
        // viewport's 200.
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        d.list->content = &content->rect();
        for (int i = 0; i < 8; ++i) {
            GameObject* row = Box(content, "level" + std::to_string(i), {0, 0}, {0, 90}, "pack_row");
            Label(row, "Paket " + std::to_string(i + 1) + " — Hayvanlar ve doğa", 40, ink);
        }
        // The first row starts 10 below the content's top, so a shift of 60 hides its upper 50 and
        // leaves 40 in view.
        content->rect().anchoredPosition.y = 60;  // scrolled a little: the first row is cut
    }

    // Boosters: a row of round buttons, the last one disabled by its group.
    GameObject* boosters = Box(d.canvas, "boosters", {0, 110}, {900, 170});
    // Anchored to the bottom centre, so y = 110 is measured up from the lower edge.
    boosters->rect().anchorMin = boosters->rect().anchorMax = {0.5f, 0};
    auto* bl = boosters->AddComponent<HorizontalLayoutGroup>();
    bl->childAlignment = TextAnchor::MiddleCenter;
    bl->spacing = 60;
    const char* icons[] = {"booster_hint", "booster_full_word", "booster_shuffle"};
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Box(boosters, icons[i], {0, 0}, {160, 160}, "button_round");
        auto* button = b->AddComponent<Button>();
        if (i == 0) d.hintButton = button;
        GameObject* icon = Box(b, "icon", {0, 6}, {96, 96}, icons[i]);
        // Lets a tap on the icon reach the round button beneath it.
        icon->GetComponent<Image>()->raycastTarget = false;
        GameObject* count = Box(b, "count", {55, 55}, {60, 60}, nullptr, Color::FromRgba8(220, 60, 60));
        Label(count, std::to_string(3 - i), 36, Color::White())->bold = true;
        if (i == 2) b->AddComponent<CanvasGroup>()->alpha = 0.5f;
    }

    // Progress bar filled to 60 %.
    GameObject* bar = Box(d.canvas, "progress", {0, 370}, {700, 44}, "progress_bar_bg");
    GameObject* fill = Box(bar, "fill", {0, 0}, {0, 0}, "progress_bar_fill");
    fill->rect().Stretch();
    // Box added this Image because a sprite was named; without one the lookup would find nothing.
    auto* fi = fill->GetComponent<Image>();
    fi->type = Image::Type::Filled;
    fi->fillAmount = 0.6f;

    // Win confetti.
    GameObject* fx = d.canvas->CreateChild("burst");
    fx->rect().anchoredPosition = {0, 380};
    d.burst = fx->AddComponent<ParticleBurst>();
    d.burst->sprite = SpriteLoader::Load("art/particle.png");
    d.burst->count = 60;
    return d;
}

}  // namespace uidemo
