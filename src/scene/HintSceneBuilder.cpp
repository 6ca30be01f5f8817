/*
 * Builds the play screen's hint panel, selected-word banner and clue band, and the canvas-wide
 * sounds, praise and moving effects. Fixed parts are created at once; repeated ones become
 * templates, functions that build a small object tree under the parent they are given. Templates
 * are stored on WordHintTileManager or on the scene's shared PrefabContainer, which BuildHintArea
 * and BuildEffects both reach through EnsurePrefabContainer, so whichever runs first creates it.
 * Parts meant to appear later are fully wired first, then left inactive or transparent.
 */
#include "scene/HintSceneBuilder.h"

#include <array>
#include <memory>
#include <cmath>
#include <string>
#include <utility>

#include "model/GameSession.h"
#include "economy/ArrowDirectionObj.h"
#include "economy/CurveMove.h"
#include "economy/EffectManager.h"
#include "economy/GoldMoveEffect.h"
#include "economy/SoundManager.h"
#include "economy/SpriteManager.h"
#include "economy/TextShowEffect.h"
#include "engine/ui/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "board/ShowWordSelected.h"
#include "hints/LevelHint.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintTile.h"
#include "hints/WordHintTileManager.h"
#include "ui/PrefabContainer.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Warm plum and cream: the palette of the board and the background art.
constexpr Color kLetterInk = Color::FromRgba8(0x5B, 0x23, 0x33);
constexpr Color kClueInk = Color::FromRgba8(0xFF, 0xF3, 0xE0);
constexpr Color kBannerInk = Color::FromRgba8(0x4A, 0x12, 0x30);

constexpr float kHintTileHeight = 58.0f;
constexpr float kHintTileGap = 6.0f;
constexpr float kRowHeight = 60.0f;
constexpr float kClueLineHeight = 58.0f;
// With gaps of 6, seven lines at this minimum take 7 * 40 + 6 * 6 = 316 of the band's 330. Five
// lines still fit at the full 58 (290 + 24 = 314); six would need 378, so from there on the lines
// shrink.
constexpr float kClueLineMinHeight = 40.0f;  // a layer's longest clue list (7 lines) still fits the band
constexpr float kClueBandTop = 1440.0f;
constexpr float kClueBandHeight = 330.0f;
constexpr float kClueBandInset = 60.0f;
constexpr float kClueStrikeOverhang = 14.0f;  // the stroke reaches a little past both ends of the clue

GameObject* Child(GameObject& parent, const char* name, Vec2 size = {100, 100}) {
    GameObject* obj = parent.CreateChild(name);
    obj->rect().sizeDelta = size;
    return obj;
}

// Pictures made here never take touches, so they cannot block the board or a button beneath them.
// A null sprite leaves just the tint colour.
engine::Image* AddImage(GameObject& obj, const engine::SpriteRef& sprite) {
    auto* image = obj.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// Text shrinks to fit its box, down to half the given size: 58 may fall to 29. It is bold unless
// the caller turns that off afterwards.
engine::Text* AddText(GameObject& obj, float fontSize, Color color, engine::TextAnchor alignment) {
    auto* text = obj.AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    text->bold = true;
    text->bestFit = true;
    text->minFontSize = fontSize * 0.5f;
    return text;
}

// Top band of the screen, `top` pixels from the top edge, `height` tall, inset from the sides.
void PlaceBand(GameObject& obj, float top, float height, float inset) {
    // The anchors span the parent's top edge, so the width in sizeDelta is relative to the parent:
    // an inset of 60 gives -120, or 880 on a parent 1000 wide. Y grows upwards, hence the negated
    // top.
    auto& r = obj.rect();
    r.SetAnchors({0, 1}, {1, 1});
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {0, -top};
    r.sizeDelta = {-2 * inset, height};
}

// The sprites are captured by value because the returned function runs long after this call has
// ended. The tile itself shows the empty slot; the filled face lies over it and starts hidden.
engine::Template HintTileTemplate(engine::SpriteRef empty, engine::SpriteRef filled) {
    return [empty, filled](GameObject& parent) {
        GameObject* tile = Child(parent, "WordHintTile", {WordHintTileManager::SIZE_WORD_HINT_TILE, kHintTileHeight});
        auto* hint = tile->AddComponent<WordHintTile>();
        hint->textImage = AddImage(*tile, empty);

        // The face carries the letter, so a hidden letter is simply a hidden face.
        GameObject* face = Child(*tile, "Completed");
        face->rect().Stretch();
        AddImage(*face, filled);
        GameObject* letter = Child(*face, "Letter");
        letter->rect().Stretch();
        // After Stretch the size is relative to the face: the letter's box is 10 shorter than the
        // 58 high tile, so 48, and sits 3 above its centre.
        letter->rect().sizeDelta = {0, -10};
        letter->rect().anchoredPosition = {0, 3};
        hint->hintText = AddText(*letter, 40, kLetterInk, engine::TextAnchor::MiddleCenter);
        hint->rectText = &letter->rect();
        hint->completedObj = face;
        face->SetActive(false);
        return tile;
    };
}

// A slot holds one word: an inactive text that stores the whole word, and a centred row that the
// letter tiles go into. The container's pointers all lead to its own object or children, so they
// live as long as the slot.
engine::Template WordSlotTemplate() {
    return [](GameObject& parent) {
        GameObject* slot = Child(parent, "WordHintContainer", {0, kHintTileHeight});
        auto* container = slot->AddComponent<WordHintContainer>();
        container->rectT = &slot->rect();

        GameObject* full = Child(*slot, "WordFull");
        container->wordFull = full->AddComponent<engine::Text>();
        full->SetActive(false);  // only read, never shown

        GameObject* tiles = Child(*slot, "Tiles");
        tiles->rect().Stretch();
        auto* row = tiles->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = kHintTileGap;
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        container->wordContainer = tiles;
        container->horizontal = row;
        return slot;
    };
}

engine::Template RowTemplate() {
    return [](GameObject& parent) {
        GameObject* row = Child(parent, "Row", {0, kRowHeight});
        row->AddComponent<engine::CanvasGroup>();  // the layer animations fade rows
        auto* height = row->AddComponent<engine::LayoutElement>();  // what the panel makes room for
        // Minimum and preferred height are equal, so the layout can neither squeeze a row nor let
        // the panel reserve less than 60 for it.
        height->minHeight = height->preferredHeight = kRowHeight;
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        // Much wider than the 6 between letter tiles, so neighbouring words in a row read as
        // separate.
        layout->spacing = 22;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        return row;
    };
}

// The tick pops in and a stroke is drawn through the clue from left to right.
engine::AnimationClipRef LineDoneClip() {
    using engine::AnimatedProperty;
    using engine::Keyframe;
    auto clip = std::make_shared<engine::AnimationClip>("LineDone");
    // Each key is time, value, slope in and slope out. The tick grows from nothing to 1.3 at 0.15
    // s and settles at 1 by 0.26 s; the same curve drives both axes to keep its shape.
    const engine::AnimationCurve pop{Keyframe{0, 0, 0, 9}, Keyframe{0.15f, 1.3f, 0, 0}, Keyframe{0.26f, 1.0f, 0, 0}};
    clip->Add("Tick", AnimatedProperty::ScaleX, pop);
    clip->Add("Tick", AnimatedProperty::ScaleY, pop);
    // Only the X scale moves, and the stroke's pivot is its left end, so it lengthens to the
    // right. It starts at 0.05 s, after the event below has set its width.
    clip->Add("Strike", AnimatedProperty::ScaleX, engine::AnimationCurve::EaseInOut(0.05f, 0, 0.32f, 1));
    // Clues differ in length, so the stroke is measured on the clue it crosses when the mark plays.
    clip->On(0.001f, [](GameObject& done) {
        // The clue text is a sibling of the mark, so it is looked up through the parent line by
        // name. Renaming "Text" or "Strike" in ClueLineTemplate without changing it here leaves
        // the stroke at zero width.
        GameObject* label = done.parent() ? done.parent()->Find("Text") : nullptr;
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        GameObject* strike = done.Find("Strike");
        if (!text || !strike) return;
        // Measured on the laid-out text, not on its box. A clue 200 wide gives 200 + 2 * 14 = 228.
        const float width = text->layout().width + 2 * kClueStrikeOverhang;
        strike->rect().sizeDelta = {width, strike->rect().sizeDelta.y};
        // Places the left end half the width before the label's centre: 228 wide with the label at
        // 0 runs from -114 to 114.
        strike->rect().anchoredPosition = {label->rect().anchoredPosition.x - width / 2, 0};
    });
    return clip;
}

// Pops in, holds, fades, then switches itself off.
engine::AnimationClipRef PraiseClip() {
    using engine::AnimatedProperty;
    using engine::Keyframe;
    auto clip = std::make_shared<engine::AnimationClip>("Praise");
    // Starts at 0.3 of full size, overshoots to 1.12 and rests at 1 from 0.28 s on. The empty path
    // in the tracks below addresses the object that carries the animator.
    const engine::AnimationCurve pop{Keyframe{0, 0.3f, 0, 0}, Keyframe{0.16f, 1.12f, 0, 0}, Keyframe{0.28f, 1.0f, 0, 0}};
    clip->Add("", AnimatedProperty::ScaleX, pop);
    clip->Add("", AnimatedProperty::ScaleY, pop);
    clip->Add("", AnimatedProperty::Alpha,
              engine::AnimationCurve{Keyframe{0, 0, 0, 0}, Keyframe{0.1f, 1, 0, 0}, Keyframe{0.7f, 1, 0, 0},
                                     Keyframe{0.95f, 0, 0, 0}});
    // Fires as the fade reaches zero. Because the clip plays on enable, the object has to be
    // switched off before switching it on can start the praise again.
    clip->On(0.95f, [](GameObject& praise) { praise.SetActive(false); });
    return clip;
}

// A clue line has a plate, the clue text and a hidden "LineDone" mark. Activating the mark is all
// it takes to play it, since its animator starts on enable.
engine::Template ClueLineTemplate(engine::SpriteRef background, engine::SpriteRef tick) {
    return [background, tick](GameObject& parent) {
        GameObject* line = Child(parent, "LevelHint", {0, kClueLineHeight});
        auto* hint = line->AddComponent<LevelHint>();
        hint->canvas = line->AddComponent<engine::CanvasGroup>();
        AddImage(*line, background);
        auto* size = line->AddComponent<engine::LayoutElement>();
        // The layout may choose any height between these two, depending on how many lines share
        // the band.
        size->minHeight = kClueLineMinHeight;
        size->preferredHeight = kClueLineHeight;

        // A fixed height, so the clue keeps its size (and its stroke its fit) when the list squeezes.
        GameObject* label = Child(*line, "Text");
        label->rect().SetAnchors({0, 0.5f}, {1, 0.5f});
        // Leaves 75 free at each side of the text; the tick, 48 wide and centred 48 from the left
        // edge, covers 24 to 72 and so stays off the clue.
        label->rect().sizeDelta = {-150, 44};
        hint->levelHintText = AddText(*label, 34, kClueInk, engine::TextAnchor::MiddleCenter);
        // Undoes the bold that AddText sets.
        hint->levelHintText->bold = false;

        // The mark: a tick that pops in and a stroke drawn through the clue.
        GameObject* done = Child(*line, "LineDone");
        done->rect().Stretch();
        // Zero width until the clip's event measures the clue; the height of 4 is kept by that
        // event.
        GameObject* strike = Child(*done, "Strike", {0, 4});
        strike->rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The left-end pivot is what makes the scale animation draw from left to right; a centred
        // one would grow the stroke both ways and break the position computed in LineDoneClip.
        strike->rect().pivot = {0, 0.5f};
        // The clue's own cream colour at about three quarters opacity (0xC0 of 0xFF), so the
        // struck text shows through.
        AddImage(*strike, nullptr)->color = Color::FromRgba8(0xFF, 0xF3, 0xE0, 0xC0);
        GameObject* mark = Child(*done, "Tick", {48, 48});
        mark->rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        mark->rect().anchoredPosition = {48, 2};
        AddImage(*mark, tick);
        auto* animator = done->AddComponent<engine::Animator>();
        animator->clips.push_back(LineDoneClip());
        animator->defaultClip = "LineDone";
        animator->playOnEnable = true;
        hint->lineDoneAnimation = done;
        // Switched off last, once the clip and the start setting are in place, so the first
        // activation plays the complete mark.
        done->SetActive(false);
        return line;
    };
}

// Keeps one container per scene, so templates set by different builders end up in the same place.
// The parent matters only when none exists yet.
PrefabContainer& EnsurePrefabContainer(engine::Scene& scene, GameObject& parent) {
    if (auto* existing = scene.FindObjectOfType<PrefabContainer>(true)) return *existing;
    return *Child(parent, "PrefabContainer", {0, 0})->AddComponent<PrefabContainer>();
}

engine::Template CoinTemplate(engine::SpriteRef coin) {
    return [coin](GameObject& parent) {
        // The same 84 by 84 as the coin icon beside the gold counter, so a flying coin matches the
        // one it lands on.
        GameObject* obj = Child(parent, "GoldMoveEffect", {84, 84});
        AddImage(*obj, coin);
        obj->AddComponent<GoldMoveEffect>();
        return obj;
    };
}

engine::Template TrailTemplate(engine::SpriteRef trail) {
    return [trail](GameObject& parent) {
        GameObject* obj = Child(parent, "Trail", {110, 110});
        AddImage(*obj, trail);
        obj->AddComponent<CurveMove>()->speed = 1.6f;
        return obj;
    };
}

// Six arrows around the tile's centre, each pushed out to the edge it points through; the art points
// right, so each is turned to its direction code.
engine::Template ArrowTemplate(engine::SpriteRef arrow) {
    return [arrow](GameObject& parent) {
        GameObject* obj = Child(parent, "ArrowDirection", {0, 0});
        auto* arrows = obj->AddComponent<ArrowDirectionObj>();
        // The index is the direction code, so the order must not change: 0 is down, 1 up, 2 lower
        // right, 3 lower left, 4 upper left, 5 upper right. Angles run anticlockwise from the
        // right.
        static constexpr std::array<float, 6> kAngles = {-90, 90, -30, -150, 150, 30};
        constexpr float kReach = 52.0f;  // half the distance between neighbouring tile centres
        for (std::size_t i = 0; i < kAngles.size(); ++i) {
            GameObject* a = Child(*obj, ("Arrow" + std::to_string(i)).c_str(), {50, 40});
            const float rad = kAngles[i] * engine::kDeg2Rad;
            // Code 2, at -30 degrees, lands at about (45, -26); code 1, at 90 degrees, at (0, 52).
            a->rect().anchoredPosition = {kReach * std::cos(rad), kReach * std::sin(rad)};
            a->rect().localEulerAngles = {0, 0, kAngles[i]};
            AddImage(*a, arrow);
            a->SetActive(false);
            // Added in loop order, which keeps the list position equal to the direction code.
            arrows->arrows.emplace_back(a->GetComponent<engine::Image>());
        }
        return obj;
    };
}

// Creates the sound manager with two sources, so looping music and short effects do not share one.
// It stores the address of the session, which therefore must outlive the scene.
void BuildSounds(GameObject& canvas, GameSession& session) {
    GameObject* obj = Child(canvas, "SoundManager", {0, 0});
    auto* sounds = obj->AddComponent<SoundManager>();
    sounds->session = &session;
    auto* music = Child(*obj, "MusicSource", {0, 0})->AddComponent<engine::AudioSource>();
    // The music is streamed, while the short effects below are made from their files by path.
    music->clip = engine::AudioClip::Stream("sounds/music.ogg");
    music->loop = true;
    music->playOnAwake = true;
    music->volume = 0.6f;
    sounds->musicSource = music;
    sounds->soundSource = Child(*obj, "SoundSource", {0, 0})->AddComponent<engine::AudioSource>();
    const std::pair<const char*, const char*> clips[] = {
        {"Button", "button"},          {"word_correct", "word_correct"}, {"word_wrong", "word_wrong"},
        {"tile_select", "tile_select"},
        {"hint_used", "hint_used"},    {"gold_earn", "gold_earn"},       {"complete_level", "complete_level"},
    };
    // The first name is the lookup id and the second the file name, and they may differ: "Button"
    // becomes sounds/button.wav. Ids keep their exact spelling and case.
    for (const auto& [id, file] : clips)
        sounds->soundClipInfors.push_back({id, engine::AudioClip::FromPath(std::string("sounds/") + file + ".wav")});
}

}  // namespace

// Creates the panel, banner and clue band under the game screen and returns pointers to them,
// which the scene continues to own. Row and word templates go to the tile manager; tile and clue
// templates go to the shared container.
HintArea BuildHintArea(engine::Scene& scene, GameObject& gameScreen) {
    HintArea area;
    PrefabContainer& prefabs = EnsurePrefabContainer(scene, gameScreen);
    const auto art = [](const char* name) { return SpriteManager::LoadArt(name); };

    GameObject* panel = area.hintPanel = Child(gameScreen, "HintPanel");
    // The 330 is just a starting height; the size fitter added below replaces it with what the
    // rows need.
    PlaceBand(*panel, 262, 330, 30);
    // The picture is a child outside the layout: on the panel itself its size would count as the
    // height the panel asks for.
    GameObject* plate = Child(*panel, "Plate");
    // Made before any row, so it is drawn behind them, and stretched so it follows the panel as
    // its height changes.
    plate->rect().Stretch();
    plate->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    AddImage(*plate, art("panel"));
    auto* rows = panel->AddComponent<engine::VerticalLayoutGroup>();
    // As tall as the layer's rows: what it does not need goes to the board below.
    panel->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    // Three rows take 3 * 60 + 2 * 6 = 192, to which the padding is added.
    rows->spacing = 6;
    rows->childAlignment = engine::TextAnchor::MiddleCenter;
    rows->childControlWidth = true;
    rows->childForceExpandWidth = true;
    rows->padding = {20, 20, 10, 10};
    auto* hints = area.hints = panel->AddComponent<WordHintTileManager>();
    hints->rowContainerPrefab = RowTemplate();
    hints->wordHintContainerPrefab = WordSlotTemplate();
    prefabs.wordHintTilePrefab = HintTileTemplate(art("hint_slot"), art("hint_slot_filled"));

    // Between the panel (ends at 592) and the board (starts at 700), clear of the board's top tiles.
    GameObject* banner = area.banner = Child(gameScreen, "SelectedWord", {640, 86});
    banner->rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    banner->rect().pivot = {0.5f, 1};
    // With its top edge at 598 and a height of 86 the banner ends at 684, inside the gap.
    banner->rect().anchoredPosition = {0, -598};
    engine::Image* bannerPlate = AddImage(*banner, art("banner_word"));
    auto* bannerGroup = banner->AddComponent<engine::CanvasGroup>();
    // The banner stays active but starts fully transparent, and it never catches touches meant for
    // the board.
    bannerGroup->alpha = 0;
    bannerGroup->blocksRaycasts = false;
    GameObject* word = Child(*banner, "Word");
    word->rect().Stretch();
    word->rect().sizeDelta = {-80, -14};
    word->rect().anchoredPosition = {0, 3};
    auto* selected = area.selected = banner->AddComponent<ShowWordSelected>();
    selected->canvasGroup = bannerGroup;
    selected->plate = bannerPlate;
    // Hands over the panel's rect instead of a fixed position, because the panel's lower edge
    // moves with its number of rows.
    selected->under = &panel->rect();
    selected->selectedWord = AddText(*word, 58, kBannerInk, engine::TextAnchor::MiddleCenter);

    GameObject* clues = area.levelHints = Child(gameScreen, "LevelHints");
    PlaceBand(*clues, kClueBandTop, kClueBandHeight, kClueBandInset);
    auto* lines = clues->AddComponent<engine::VerticalLayoutGroup>();
    lines->spacing = 6;
    lines->childAlignment = engine::TextAnchor::LowerCenter;  // a short list leaves its room to the board
    lines->childControlWidth = true;
    lines->childForceExpandWidth = true;
    // Without this the minimum and preferred heights on each clue line would have no effect. Seven
    // lines get (330 - 36) / 7 = 42 each.
    lines->childControlHeight = true;  // long lists squeeze their lines instead of running off the band
    // The band itself is registered beside the line template, so code holding the container has
    // both the clue line and the place to put it.
    prefabs.levelHintContainer = clues;
    prefabs.levelHintPrefab = ClueLineTemplate(art("clue_line"), art("tick"));
    return area;
}

// Adds templates to the shared container, then creates the sprite, sound, praise and effect
// managers under the canvas. Creation order is drawing order among siblings, so the call's place
// in the scene build decides what the effects cover.
void BuildEffects(engine::Scene& scene, GameObject& canvas, GameSession& session) {
    PrefabContainer& prefabs = EnsurePrefabContainer(scene, canvas);
    const auto art = [](const char* name) { return SpriteManager::LoadArt(name); };
    prefabs.goldMoveEffectPrefab = CoinTemplate(art("coin"));
    prefabs.trailPrefab = TrailTemplate(art("trail"));
    prefabs.arrowDirectionObjPrefab = ArrowTemplate(art("arrow"));

    GameObject* sprites = Child(canvas, "SpriteManager", {0, 0});
    auto* spriteManager = sprites->AddComponent<SpriteManager>();
    // The order counts: the normal tile is at index 0 and the selected one at index 1.
    spriteManager->blocksSelected = {art("hex_tile_normal"), art("hex_tile_selected")};
    spriteManager->colorTextNormal = Color::FromRgba8(0x4A, 0x1F, 0x2E);
    spriteManager->colorTextSelected = Color::FromRgba8(0x6A, 0x1A, 0x08);

    BuildSounds(canvas, session);

    // Praise over the board; it hides itself again after a moment.
    GameObject* praise = Child(canvas, "TextShowEffect", {0, 0});
    praise->rect().anchoredPosition = {0, 40};
    // The component sits on an object that stays active; only its child image is switched on and
    // off.
    auto* show = praise->AddComponent<TextShowEffect>();
    for (const char* name : {"praise_good", "praise_great", "praise_awesome", "praise_excellent", "praise_amazing"})
        show->textEffects.push_back(art(name));
    GameObject* image = Child(*praise, "PraiseImage", {620, 224});
    // Takes the first praise picture, so the list must be filled before this line.
    show->textImage = AddImage(*image, show->textEffects.front());
    auto* animator = image->AddComponent<engine::Animator>();
    animator->clips.push_back(PraiseClip());
    animator->defaultClip = "Praise";
    animator->playOnEnable = true;
    image->SetActive(false);

    // Created after the praise, so anything placed under it is drawn over the praise picture. It
    // stretches across the canvas, giving its children the full area to move in.
    GameObject* effects = Child(canvas, "EffectManager");
    effects->rect().Stretch();
    effects->AddComponent<EffectManager>();
}
