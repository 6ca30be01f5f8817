/*
 * Builds two looks, each a table of art names with their ground and ink colours, and works out
 * which ground a text stands on and how strongly two colours contrast. SurfaceUnder goes back
 * through the drawing order from a text to the nearest picture containing its centre, reduces that
 * picture's path to a bare name with BaseArtName and looks it up with SurfaceOf. RelativeLuminance
 * and ContrastRatio work on plain colours and need no theme.
 */
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;

namespace {

// Takes red, green and blue from the high byte down: 0x4A1F2E gives 74, 31, 46.
constexpr Color Hex(unsigned rgb) {
    return Color::FromRgba8(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                            static_cast<int>(rgb & 0xFF));
}

// Grounds measured on the rendered art where the text sits (translucent art over the background
// it is drawn on); inks are those the screens are authored with.
Theme MakeAuthored() {
    Theme t;
    t.name = "authored";
    t.tileInk = Hex(0x4A1F2E);
    t.tileSelectedInk = Hex(0x6A1A08);
    // Each entry is art name, ground and ink, with an optional band in fractions of the height
    // from the top. The popup frame has two bands: 0.1 finds the first and 0.5 the second. Both
    // include 0.18, where the first wins because SurfaceOf returns the first match, so the order
    // of entries matters.
    t.surfaces = {
        {"background", Hex(0x6A3349), Hex(0xFFFFFF)},
        {"hex_tile_normal", Hex(0xFBEACB), Hex(0x4A1F2E)},
        {"hex_tile_selected", Hex(0xFFA835), Hex(0x6A1A08)},
        {"hint_slot", Hex(0x3A1230), Hex(0xFFFFFF)},
        {"hint_slot_filled", Hex(0xFAE7C3), Hex(0x5B2333)},
        {"panel", Hex(0x4D1F3C), Hex(0xFFFFFF)},
        {"banner_word", Hex(0xF99A36), Hex(0x4A1230)},
        {"clue_line", Hex(0xB16063), Hex(0xFFF3E0)},
        {"button_round", Hex(0xF88F43), Hex(0xFFFFFF)},
        {"button_primary", Hex(0x66C445), Hex(0xFFFFFF)},
        {"button_secondary", Hex(0x4FA9EF), Hex(0xFFFFFF)},
        {"popup_frame", Hex(0xF47E4B), Hex(0xFFF3E0), 0.0f, 0.18f},
        {"popup_frame", Hex(0xFAE8CC), Hex(0x4A1F2E), 0.18f, 1.0f},
        {"settings_drawer", Hex(0x2A0A26), Hex(0xFFFFFF)},
        {"ribbon", Hex(0xF27241), Hex(0xFFF3E0)},
        {"badge", Hex(0xEB4F54), Hex(0xFFFFFF)},
        {"booster_badge", Hex(0x7A2E46), Hex(0xFFF3E0)},
        {"achievement_row", Hex(0xFDF1DC), Hex(0x4A1F2E)},
        {"achievement_toast", Hex(0xFDF0DB), Hex(0x4A1F2E)},
        {"button_wait", Hex(0xB3A1B5), Hex(0xFFFFFF)},
        {"level_button", Hex(0xF8A143), Hex(0xFFFFFF)},
        {"level_button_done", Hex(0x6DC949), Hex(0xFFFFFF)},
        {"level_button_locked", Hex(0xA28BA4), Hex(0xFFFFFF)},
        {"pack_row", Hex(0xFDF1DC), Hex(0x4A1F2E)},
        {"pack_tray", Hex(0xF7E1BE), Hex(0x4A1F2E)},
        {"pill_current", Hex(0xF99346), Hex(0xFFFFFF)},
        {"pill_done", Hex(0x6DC949), Hex(0xFFFFFF)},
        {"progress_bar_bg", Hex(0x2D0D25), Hex(0xFFFFFF)},
        {"progress_bar_fill", Hex(0xFFB52E), Hex(0x4A1F2E)},
        {"ad_badge", Hex(0xF9C35C), Hex(0x2A0A1E)},
        {"ad_banner", Hex(0x44174C), Hex(0xFFFFFF)},
        {"ad_frame", Hex(0x3A1540), Hex(0xFFFFFF)},
        {"ad_play", Hex(0x6DC949), Hex(0xFFFFFF)},
    };
    return t;
}

// Flat black and white with one signal yellow; the art (the *_hc pictures) is drawn in exactly these.
Theme MakeHighContrast() {
    constexpr Color kBlack = Hex(0x000000), kNight = Hex(0x0E0E12), kWhite = Hex(0xFFFFFF), kYellow = Hex(0xFFD21F);
    Theme t;
    t.name = "high contrast";
    // The same suffix that BaseArtName strips, so both themes list their art under the same names.
    t.artSuffix = "_hc";
    t.authoredInks = false;
    t.hideShadows = true;
    // One ink serves both tile states, since their grounds, white and yellow, are both light.
    t.tileInk = kBlack;
    t.tileSelectedInk = kBlack;
    t.surfaces = {
        {"background", kNight, kWhite},
        {"hex_tile_normal", kWhite, kBlack},
        {"hex_tile_selected", kYellow, kBlack},
        {"hint_slot", Hex(0x24242C), kWhite},
        {"hint_slot_filled", kWhite, kBlack},
        {"panel", kBlack, kWhite},
        {"banner_word", kBlack, kWhite},
        {"clue_line", Hex(0x1F1F27), kWhite},
        {"button_round", kBlack, kWhite},
        {"button_primary", kYellow, kBlack},
        {"button_secondary", kWhite, kBlack},
        {"popup_frame", kBlack, kWhite},
        {"settings_drawer", kBlack, kWhite},
        {"ribbon", kBlack, kYellow},
        {"badge", kYellow, kBlack},
        {"booster_badge", kBlack, kWhite},
        {"achievement_row", kBlack, kWhite},
        {"achievement_toast", kBlack, kWhite},
        {"button_wait", kBlack, kWhite},
        {"level_button", kBlack, kWhite},
        {"level_button_done", kBlack, kWhite},
        {"level_button_locked", kBlack, kWhite},
        {"pack_row", kBlack, kWhite},
        {"pack_tray", kBlack, kWhite},
        {"pill_current", kBlack, kWhite},
        {"pill_done", kBlack, kWhite},
        {"progress_bar_bg", kBlack, kWhite},
        {"progress_bar_fill", Hex(0x3A3A44), kWhite},
        {"ad_badge", kBlack, kWhite},
        {"ad_banner", kBlack, kWhite},
        {"ad_frame", kBlack, kWhite},
        {"ad_play", kBlack, kWhite},
    };
    // Pictures no text is drawn on, in flat forms of their own.
    t.pictures = {"booster_button", "booster_hint", "booster_full_word", "booster_shuffle", "coin", "coin_pile",
                  "free_gold", "rate", "gift", "gift_box", "daily_button", "daily_button_off", "video",
                  "praise_good", "praise_great", "praise_awesome", "praise_excellent", "praise_amazing",
                  "calendar", "lock", "trophy", "tick", "gear"};
    return t;
}

// The picture drawn by `object` itself, when it is art of this theme's kind; `isPicture` tells a
// drawn picture (known or not) from nothing at all.
const engine::Image* PictureOf(const engine::GameObject& object, bool& isPicture) {
    // Set first, so that the early return for a missing or disabled image reports nothing drawn.
    isPicture = false;
    const auto* image = object.GetComponent<engine::Image>();
    if (!image || !image->enabled()) return nullptr;
    if (!image->sprite) {
        // A rectangle has no art to name, so it is reported through isPicture alone. One with an
        // alpha of 0.5 or less counts as nothing, and the search goes on to what lies behind it.
        isPicture = image->color.a > 0.5f;  // an opaque plain rectangle
        return nullptr;
    }
    isPicture = image->color.a > 0.01f;
    return isPicture ? image : nullptr;
}

}  // namespace

const Theme& Theme::Authored() {
    // Built on the first call and kept until the program ends, so Surface pointers taken from it
    // stay valid.
    static const Theme theme = MakeAuthored();
    return theme;
}

const Theme& Theme::HighContrast() {
    static const Theme theme = MakeHighContrast();
    return theme;
}

const Theme::Surface* Theme::SurfaceOf(std::string_view art, float fromTop) const {
    for (const Surface& s : surfaces)
        if (s.art == art && fromTop >= s.fromTop && fromTop <= s.toTop) return &s;
    return nullptr;
}

const Theme::Surface* Theme::SurfaceUnder(const engine::Text& text, std::string* art) const {
    const engine::RectTransform& own = text.rectTransform();
    // Only the centre of the text's box is tested, so a text lying across two pictures is judged
    // by its middle.
    const engine::Vec2 centre = own.TransformPoint(own.rect().center());
    // Gives one of three answers: found is false and the search goes on; found is true with a
    // surface; or found is true with null, when the picture there is a plain rectangle or has no
    // entry. The last also ends the search, because that picture hides whatever is behind it.
    auto under = [&](const engine::GameObject& g, bool& found) -> const Surface* {
        bool isPicture = false;
        const engine::Image* image = PictureOf(g, isPicture);
        found = false;
        if (!isPicture || !g.rect().ContainsWorldPoint(centre)) return nullptr;
        found = true;
        const std::string name = image ? BaseArtName(image->sprite->path) : std::string();
        // Filled in even when no surface matches, so the caller can still name what the text
        // stands on.
        if (art) *art = name.empty() ? std::string("<plain rectangle>") : name;
        const auto corners = g.rect().GetWorldCorners();  // bottom-left, top-left, ...
        const float height = corners[1].y - corners[0].y;
        // World y grows upwards, so the distance is measured down from the top edge. A picture
        // from 100 to 200 with the text's centre at 190 gives 0.1, which falls in the upper band
        // of a popup frame. A picture without height counts as hit in the middle.
        const float fromTop = height != 0 ? std::clamp((corners[1].y - centre.y) / height, 0.0f, 1.0f) : 0.5f;
        return name.empty() ? nullptr : SurfaceOf(name, fromTop);
    };
    // What is drawn before the text and contains it: its ancestors' own pictures, and the pictures of
    // siblings laid down before each of them (a tile's block under its letter, the screen's background).
    for (const engine::GameObject* g = &text.gameObject(); g && g->parent(); g = g->parent()) {
        bool found = false;
        // The text's own object is passed over, but its earlier siblings are still searched.
        if (g != &text.gameObject()) {
            const Surface* s = under(*g, found);
            if (found) return s;
        }
        const auto& siblings = g->parent()->children();
        auto self = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == g; });
        // The reversed iterator starts at the sibling just before this one and runs to the first.
        // Later siblings are drawn over earlier ones, so the nearest hit is the one seen behind
        // the text. Only the siblings' own pictures are tested, not those of their children.
        for (auto it = std::make_reverse_iterator(self); it != siblings.rend(); ++it) {
            if (!(*it)->activeInHierarchy()) continue;
            const Surface* s = under(**it, found);
            if (found) return s;
        }
    }
    // Nothing drawn contains the centre, so the text is judged against the background.
    if (art) *art = "background";
    return SurfaceOf("background");
}

// True both for art that carries text, which has a surface, and for the pictures that carry none.
bool Theme::HasFlatArt(std::string_view art) const {
    return SurfaceOf(art) || std::find(pictures.begin(), pictures.end(), art) != pictures.end();
}

// Gives the name between folder and extension, without the high contrast suffix:
// "art/panel_hc.png" and "art/panel.png" both give "panel". A path outside the folder or without
// the extension gives an empty name, which SurfaceUnder treats as having no surface.
std::string Theme::BaseArtName(std::string_view path) {
    constexpr std::string_view kFolder = "art/", kPng = ".png";
    if (path.substr(0, kFolder.size()) != kFolder || path.size() < kFolder.size() + kPng.size() ||
        path.substr(path.size() - kPng.size()) != kPng)
        return {};
    std::string name(path.substr(kFolder.size(), path.size() - kFolder.size() - kPng.size()));
    constexpr std::string_view kHc = "_hc";
    // The name must be longer than the suffix, so stripping cannot leave it empty.
    if (name.size() > kHc.size() && name.compare(name.size() - kHc.size(), kHc.size(), kHc) == 0)
        name.resize(name.size() - kHc.size());
    return name;
}

double Theme::RelativeLuminance(Color c) {
    // Undoes the sRGB encoding, with a straight line near black and a power curve above it: 0.5
    // becomes about 0.214. The clamp keeps components outside 0 to 1 from leaving the range of the
    // formula.
    auto linear = [](float v) {
        const double s = std::clamp(static_cast<double>(v), 0.0, 1.0);
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0. Alpha plays no part.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Theme::ContrastRatio(Color a, Color b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours give 1, and the added 0.05 keeps the divisor
    // above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
