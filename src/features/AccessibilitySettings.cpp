/*
 * Applies the player's contrast, motion and text size choices to everything the scene draws. The
 * choices are loaded on awake, and Start applies them to the whole scene; a hook then treats each
 * object instantiated later. Every setter stores the data and reapplies it all. A ThemedText on
 * each changed label remembers its authored look, so passes can be repeated and undone without
 * adding up.
 */
#include "features/AccessibilitySettings.h"

#include <algorithm>
#include <string_view>

#include "board/WordHexaObj.h"
#include "economy/SpriteManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "save/AccessibilitySave.h"
#include "engine/ui/Text.h"
#include "ui/LargeTextArea.h"
#include "ui/MotionPreference.h"
#include "ui/Theme.h"
#include "ui/ThemedText.h"

namespace {

// Letters sized to the tile they sit on: they are already the largest text on the screen.
bool IsTileLetter(std::string_view art) {
    // Compares base art names, so the theme's variant of a picture counts as well. It also catches
    // letters on a filled hint slot, which need not belong to a WordHexaObj.
    return art == "hex_tile_normal" || art == "hex_tile_selected" || art == "hint_slot_filled";
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Pictures are swapped only where the high-contrast theme has its own version of the art.
void ApplyPicture(engine::Image& image, const Theme& theme) {
    if (!image.sprite) return;
    const std::string base = Theme::BaseArtName(image.sprite->path);
    // The test asks the high-contrast theme whichever theme is being applied, so the same pictures
    // are found again when switching back.
    if (base.empty() || !Theme::HighContrast().HasFlatArt(base)) return;
    const std::string wanted = base + theme.artSuffix;
    // Loads only when the path differs, so repeated passes leave pictures that already fit alone.
    if (image.sprite->path != "art/" + wanted + ".png") image.sprite = SpriteManager::LoadArt(wanted);
}

void ApplyLabel(engine::Text& text, const Theme& theme, bool large) {
    auto* kept = text.gameObject().GetComponent<ThemedText>();
    // Never touched and the authored look wanted: nothing to put back.
    if ((!kept || !kept->captured) && theme.authoredInks && !large) return;
    // From here on the label carries its own record, which later passes need to restore it even
    // after the choices are switched off.
    if (!kept) kept = text.gameObject().AddComponent<ThemedText>();
    if (!kept->captured) {
        kept->captured = true;
        kept->authoredColor = text.color;
        kept->authoredFontSize = text.fontSize;
        kept->authoredMinFontSize = text.minFontSize;
        kept->authoredSizeDelta = text.rectTransform().sizeDelta;
    } else {
        // Changed by the game since (a state's own colour, say): that is what the authored look is now.
        if (!(text.color == kept->appliedColor)) kept->authoredColor = text.color;
        // A size other than the one last applied was set by the game and becomes the new authored
        // size.
        if (text.fontSize != kept->appliedFontSize) {
            // The minimum follows in proportion: authored 40 with minimum 20, now set to 60, gives
            // a minimum of 30. This must run before authoredFontSize is overwritten, and the floor
            // of 1 avoids dividing by zero.
            kept->authoredMinFontSize *= text.fontSize / std::max(kept->authoredFontSize, 1.0f);
            kept->authoredFontSize = text.fontSize;
        }
    }
    std::string art;
    // Also fills `art` with the name used further down to recognise tile letters.
    const Theme::Surface* surface = theme.SurfaceUnder(text, &art);
    const WordHexaObj* tile = text.gameObject().GetComponentInParent<WordHexaObj>();
    if (tile) {
        const engine::Image* block = tile->wordHexaImage.get();
        // Selection is read from the picture the tile shows now, so the tile's sprite must be up
        // to date before its letter is coloured.
        const bool selected = block && block->sprite && Theme::BaseArtName(block->sprite->path) == "hex_tile_selected";
        text.color = selected ? theme.tileSelectedInk : theme.tileInk;
    } else if (theme.authoredInks) {
        text.color = kept->authoredColor;
    } else if (EndsWith(text.gameObject().name, "Shadow")) {
        // Reached only with a theme that replaces the authored inks. Shadow labels are known by
        // the end of their object's name, so renaming one changes how it is coloured.
        text.color = theme.hideShadows ? engine::Color::Clear() : kept->authoredColor;
    } else if (surface) {
        text.color = surface->ink;
    } else {
        text.color = kept->authoredColor;
    }

    const bool scaled = large && !tile && !IsTileLetter(art);
    const float scale = scaled ? AccessibilitySettings::kLargeTextScale : 1.0f;
    // Scaled from the authored size, not the current one, so applying twice does not enlarge
    // twice.
    text.fontSize = kept->authoredFontSize * scale;
    text.minFontSize = kept->authoredMinFontSize * scale;
    text.rectTransform().sizeDelta = kept->authoredSizeDelta + (scaled ? kept->largeTextGrowth : engine::Vec2{0, 0});
    // Recorded last, so the next pass can tell a change made by the game from the one made here.
    kept->appliedColor = text.color;
    kept->appliedFontSize = text.fontSize;
}

}  // namespace

// Answers false while no settings component exists, so callers need no check of their own.
bool AccessibilitySettings::HighContrast() { return Exists() && Instance()->data.highContrast; }
bool AccessibilitySettings::ReducedMotion() { return MotionPreference::Reduced(); }
bool AccessibilitySettings::LargeText() { return Exists() && Instance()->data.largeText; }

const Theme& AccessibilitySettings::CurrentTheme() const {
    return data.highContrast ? Theme::HighContrast() : Theme::Authored();
}

void AccessibilitySettings::OnAwake() {
    Load();
    // Known before anything moves: a popup may open before the first frame.
    if (auto* motion = gameObject().GetComponent<MotionPreference>()) motion->reduced = data.reducedMotion;
    // The hook tests this reference before use instead of relying on a bare `this`, as it may be
    // called when the component is gone.
    engine::Ref<AccessibilitySettings> self(this);
    scene().AddInstantiateHook([self](engine::GameObject& made) {
        if (self) self->ApplyTo(made);
    });
}

void AccessibilitySettings::Start() { Apply(); }

void AccessibilitySettings::Load() {
    data = AccessibilitySave::Load();
}

void AccessibilitySettings::Save() const { AccessibilitySave::Save(data); }

void AccessibilitySettings::SetHighContrast(bool on) {
    data.highContrast = on;
    Changed();
}

void AccessibilitySettings::SetReducedMotion(bool on) {
    data.reducedMotion = on;
    Changed();
}

void AccessibilitySettings::SetLargeText(bool on) {
    data.largeText = on;
    Changed();
}

void AccessibilitySettings::Changed() {
    // Stored before applying, so listeners of onChanged run when the choice is already saved.
    Save();
    Apply();
}

void AccessibilitySettings::Apply() {
    const Theme& theme = CurrentTheme();
    MotionPreference* motion = gameObject().GetComponent<MotionPreference>();
    // OnAwake only updates a MotionPreference that is already there; a missing one is added here.
    if (!motion) motion = gameObject().AddComponent<MotionPreference>();
    motion->reduced = data.reducedMotion;
    if (SpriteManager* sprites = SpriteManager::Exists() ? SpriteManager::Instance() : nullptr) {
        // The shared tile sprites and inks are swapped too, so tiles that take their look from the
        // SpriteManager later match the theme. Empty entries and art without a base name are left
        // alone.
        for (engine::SpriteRef& block : sprites->blocksSelected) {
            const std::string base = block ? Theme::BaseArtName(block->path) : std::string();
            if (!base.empty()) block = SpriteManager::LoadArt(base + theme.artSuffix);
        }
        sprites->colorTextNormal = theme.tileInk;
        sprites->colorTextSelected = theme.tileSelectedInk;
    }
    ApplyTo(scene().root());
    // Runs after the scene pass, so the on or off sprite chosen here is the one that stays.
    ApplyIcons();
    // Raised last, when pictures, labels and icons already show the new choices.
    onChanged.Invoke();
}

void AccessibilitySettings::ApplyTo(engine::GameObject& root) {
    const Theme& theme = CurrentTheme();
    std::vector<engine::Image*> images;
    root.GetComponentsInChildren(images, true);
    for (engine::Image* image : images) ApplyPicture(*image, theme);
    // Labels after pictures: a label takes the ink of what is now drawn under it.
    std::vector<engine::Text*> labels;
    root.GetComponentsInChildren(labels, true);
    for (engine::Text* text : labels) ApplyLabel(*text, theme, data.largeText);
    std::vector<LargeTextArea*> areas;
    root.GetComponentsInChildren(areas, true);
    // Told the current choice in both directions, so an area can also return to its normal form.
    for (LargeTextArea* area : areas) area->SetLarge(data.largeText);
}

void AccessibilitySettings::ApplyIcons() {
    // In each sprite pair, index 0 is the off picture and index 1 the on picture.
    auto set = [](const std::vector<engine::Ref<engine::Image>>& icons, const std::array<engine::SpriteRef, 2>& sprites,
                  bool on) {
        for (const auto& icon : icons)
            if (icon) icon->sprite = sprites[on ? 1 : 0];
    };
    set(highContrastIcons, highContrastSprites, data.highContrast);
    set(reducedMotionIcons, reducedMotionSprites, data.reducedMotion);
    set(largeTextIcons, largeTextSprites, data.largeText);
}
