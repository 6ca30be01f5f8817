/*
 * Runs a board tile from its dealing to its leaving: its letter and look, the rise when selected,
 * shake and flash, the arrow to the next tile, and the way to its hint slot. Setup resets the tile
 * to scale zero, PlayAppear grows it and then shows the letter, and DestroyWord sends it to
 * Target, ending in LandInSlot. The rise and the scaling act on the tile's own rectangle while the
 * shake acts on the background inside it, so they don't fight over one position. Under reduced
 * motion, fades replace the shake and the flight.
 */
#include "board/WordHexaObj.h"

#include <algorithm>
#include <cmath>

#include "economy/ArrowDirectionObj.h"
#include "board/WordHexaBoard.h"
#include "economy/CurveMove.h"
#include "economy/EffectManager.h"
#include "economy/SpriteManager.h"
#include "engine/core/Display.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "hints/WordHintTile.h"
#include "ui/Timer.h"
#include "ui/MotionPreference.h"
#include "ui/UIAnimation.h"

namespace {

// The sine runs through three full swings while its height falls evenly from 12 to 0. With a
// duration of 0.3, at t = 0.025 the sine is 1 and the offset is 12 * 11/12 = 11.
engine::Routine Shake(engine::Ref<engine::RectTransform> background, float duration) {
    float t = 0;
    while (t < duration) {
        if (!background) co_return;
        // A few decaying swings either side of the rest position.
        const float swing = 12.0f * (1.0f - t / duration) * std::sin(t / duration * 6.0f * 3.14159265f);
        background->anchoredPosition.x = swing;
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    // The last frame inside the loop usually leaves some offset, so the rest position is set
    // outright.
    if (background) background->anchoredPosition.x = 0;
}

// The calm stand-in for a shake: the tile dims and comes back, without moving.
engine::Routine Dip(engine::Ref<engine::RectTransform> background, float duration) {
    if (!background) co_return;
    auto* group = background->gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) {
        group = background->gameObject().AddComponent<engine::CanvasGroup>();
        // Set only on a group made here; one that was already there keeps its own setting.
        group->blocksRaycasts = false;
    }
    engine::Ref<engine::CanvasGroup> dim(group);
    float t = 0;
    while (t < duration) {
        if (!dim) co_return;
        // Half a sine wave: alpha goes from 1 down to 0.4 at half time and back to 1.
        dim->alpha = 1.0f - 0.6f * std::sin(t / duration * 3.14159265f);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    if (dim) dim->alpha = 1.0f;
}

}  // namespace

void WordHexaObj::Awake() {
    if (!rectT) rectT = &rectTransform();
    // Read before any selection lifts the tile, because SelectedWordAnimation works out both
    // heights from it.
    originPosition = rectT->anchoredPosition;
    if (!wordHexaMoveEffect) wordHexaMoveEffect = gameObject().GetComponent<CurveMove>();
}

// Fills the reference on demand, so it also works on a tile whose Awake has not run yet.
engine::RectTransform* WordHexaObj::GetRectT() {
    if (!rectT) rectT = &rectTransform();
    return rectT.get();
}

// The block picture is looked for on the first child only, so the order of the tile's children
// matters. Null when there is none.
engine::Image* WordHexaObj::GetWordHexaImage() {
    if (!wordHexaImage && gameObject().childCount() > 0)
        wordHexaImage = gameObject().child(0)->GetComponent<engine::Image>();
    return wordHexaImage.get();
}

engine::Text* WordHexaObj::GetWordText() {
    if (!wordText && wordImage) wordText = wordImage->gameObject().GetComponentInChildren<engine::Text>(true);
    return wordText.get();
}

// Reset has to come first, as it cancels what the last letter left running. The tile is then at
// scale 0, so nothing shows until PlayAppear.
void WordHexaObj::Setup(const std::string& letter, const std::string& whole, int wordNumber) {
    Reset();
    word = letter;
    fullWord = whole;
    keyWord = wordNumber;
    if (engine::Text* text = GetWordText()) {
        text->text = letter;
        if (SpriteManager* sprites = SpriteManager::Instance()) text->color = sprites->colorTextNormal;
    }
}

void WordHexaObj::Reset() {
    isCompleted = false;
    Target.reset();
    // Animations still running from the previous board would undo the rest state below. The normal
    // look is set directly: the lowering tween of SetSelected would only be cancelled again.
    UIAnimation::DestroyAllAnimations(&gameObject());
    ApplyLook(false);
    engine::RectTransform* rect = GetRectT();
    rect->localScale = {0, 0, 0};
    rect->anchoredPosition = {0, 0};
    if (wordHexaBKGObj) wordHexaBKGObj->anchoredPosition = {0, 0};
    // A delayed step of the previous board, such as the start of a flight, must not fire on the
    // tile's new letter.
    Timer::StopSchedule(this);
    if (wordHexaMoveEffect) wordHexaMoveEffect->isUpdate = false;
}

void WordHexaObj::ApplyLook(bool selected) {
    if (SpriteManager* sprites = SpriteManager::Instance()) {
        if (engine::Text* text = GetWordText()) text->color = selected ? sprites->colorTextSelected : sprites->colorTextNormal;
        if (engine::Image* block = GetWordHexaImage()) block->sprite = sprites->GetBlock(selected);
    }
}

void WordHexaObj::SetSelected(bool selected, bool shakeAnimation) {
    ApplyLook(selected);
    SelectedWordAnimation(selected, shakeAnimation);
}

// The target height comes from originPosition, not from where the tile is now, so repeated calls
// don't add up: a rest height of 0 gives 5 when selected and 0 again afterwards.
void WordHexaObj::SelectedWordAnimation(bool selected, bool shakeAnimation) {
    if (shakeAnimation) PlayShake();
    const float to = selected ? originPosition.y + kSelectedRise : originPosition.y;
    if (UIAnimation* anim = UIAnimation::PositionY(GetRectT(), to, 0.04f)) anim->Play();
}

void WordHexaObj::VisibleWord(bool visible) {
    if (wordImage) wordImage->gameObject().SetActive(visible);
}

// Looks only in this tile's own list, so a link holds in both directions only if each tile lists
// the other.
bool WordHexaObj::CanConnect(const WordHexaObj* other) const {
    if (!other) return false;
    return std::any_of(wordsHexaConnectAround.begin(), wordsHexaConnectAround.end(),
                       [&](const engine::Ref<WordHexaObj>& n) { return n.get() == other; });
}

// The pointers returned don't own the tiles and should not be kept beyond their layer.
std::vector<WordHexaObj*> WordHexaObj::GetRemainWordHexaConnect() const {
    std::vector<WordHexaObj*> out;
    for (const auto& n : wordsHexaConnectAround)
        if (n && !n->HasWord) out.push_back(n.get());
    return out;
}

void WordHexaObj::ShowArrowDirection(engine::Vec3 direction) {
    EffectManager* effects = EffectManager::Instance();
    ArrowDirectionObj* arrow = effects ? effects->RegisterArrowDirection() : nullptr;
    if (!arrow) return;
    arrowDirectionObj = arrow;
    arrow->rectTransform().SetPosition(GetRectT()->position());
    arrow->HideAllArrow();
    WordHexaBoard* board = boardManager.get();
    const float s = board ? board->ScaleContainer : 1.0f;
    arrow->rectTransform().localScale = {s, s, s};
    const float least = kConnectorLeastDp * engine::Display::UnitsPerDp();
    for (const auto& picture : arrow->arrows) {
        if (!picture) continue;
        engine::RectTransform& r = picture->rectTransform();
        // The picture's scale multiplies the arrow's. If the least is 20 units, a picture 16 high
        // at board scale 0.5 is 8 across, grows by 2.5 and is drawn at 20. One already thick
        // enough keeps factor 1, and a zero height skips the division.
        const float across = r.sizeDelta.y * s;
        const float grow = across > 0 ? std::max(1.0f, least / across) : 1.0f;
        r.localScale = {grow, grow, 1};
    }
    arrow->ShowArrow(ArrowDirectionObj::DirectionCode(direction));
}

// The reference is dropped along with hiding, so a second call does nothing.
void WordHexaObj::HideArrow() {
    if (arrowDirectionObj) arrowDirectionObj->gameObject().SetActive(false);
    arrowDirectionObj.reset();
}

void WordHexaObj::DestroyWord() {
    if (SpriteManager* sprites = SpriteManager::Instance())
        if (engine::Image* block = GetWordHexaImage()) block->sprite = sprites->GetBlock(false);
    if (MotionPreference::Reduced()) return FadeIntoSlot();
    engine::RectTransform* rect = GetRectT();
    // The tile shrinks to a third of its full size in 0.1 seconds, and the timer below waits just
    // as long before the flight starts.
    if (UIAnimation* a = UIAnimation::ScaleX(rect, scaleOrigin / 3.0f, 0.1f)) a->Play();
    if (UIAnimation* a = UIAnimation::ScaleY(rect, scaleOrigin / 3.0f, 0.1f)) a->Play();
    engine::Ref<WordHexaObj> self(this);
    Timer::Schedule(this, 0.1f, [self] {
        if (!self) return;
        auto land = [self] {
            if (self) self->LandInSlot();
        };
        // Target is read when the timer fires, not when DestroyWord is called. Without a slot or a
        // mover the tile lands at once, so it leaves the board either way.
        WordHintTile* target = self->Target.get();
        if (self->wordHexaMoveEffect && target) {
            self->wordHexaMoveEffect->Move(&target->gameObject(), self->GetRectT()->position(), land);
        } else {
            land();
        }
    });
}

void WordHexaObj::LandInSlot() {
    // An inactive tile has already landed. This lets a landing be forced early: if the flight's
    // own callback still comes, it does nothing.
    if (!gameObject().activeSelf()) return;
    // Cancels a flight that is still waiting for its 0.1 seconds, which would otherwise start
    // after the landing.
    Timer::StopSchedule(this);
    if (wordHexaMoveEffect) wordHexaMoveEffect->isUpdate = false;
    if (WordHintTile* target = Target.get()) target->VisibleWord(true);
    // Without a slot to land in the tile still leaves the board.
    gameObject().SetActive(false);
}

void WordHexaObj::SetXY(int gridX, int gridY) {
    x = gridX;
    y = gridY;
}

void WordHexaObj::PlayAppear() {
    engine::RectTransform* rect = GetRectT();
    if (UIAnimation* a = UIAnimation::ScaleX(rect, 0.0f, scaleOrigin, kAppearDuration)) a->Play();
    if (UIAnimation* a = UIAnimation::ScaleY(rect, 0.0f, scaleOrigin, kAppearDuration)) a->Play();
    engine::Ref<WordHexaObj> self(this);
    // The letter waits for a timer as long as the growth. Reset and LandInSlot stop this owner's
    // timers, so a tile cleared midway doesn't show its letter late.
    Timer::Schedule(this, kAppearDuration, [self] {
        if (self) self->VisibleWord(true);
    });
}

// The calm version runs for its own length, not for kShakeDuration.
void WordHexaObj::PlayShake() {
    if (!wordHexaBKGObj || !gameObject().activeInHierarchy()) return;
    if (MotionPreference::Reduced()) {
        StartRoutine(Dip(wordHexaBKGObj, MotionPreference::kLongestCalmFade));
        return;
    }
    StartRoutine(Shake(wordHexaBKGObj, kShakeDuration));
}

void WordHexaObj::PlayBonusFlash() {
    engine::Image* plate = GetWordHexaImage();
    if (!plate || !gameObject().activeInHierarchy()) return;
    const float duration = MotionPreference::Reduced() ? MotionPreference::kLongestCalmFade : kBonusFlashDuration;
    // The colour found now is the one the flash fades back to, so the plate should be at its usual
    // colour when this is called. Its alpha is kept throughout.
    const engine::Color rest = plate->color;
    if (UIAnimation* a = UIAnimation::Color(plate, {1.0f, 0.78f, 0.2f, rest.a}, rest, duration)) a->Play();
}

// No flight: the tile fades out where it stands while its letter fades in at the slot.
void WordHexaObj::FadeIntoSlot() {
    if (WordHintTile* target = Target.get(); target && target->completedObj) {
        // The slot's letter is made active before its fade, so it shows even when no animation can
        // be had.
        target->completedObj->SetActive(true);
        if (UIAnimation* in = UIAnimation::Alpha(target->completedObj.get(), 0.0f, 1.0f, MotionPreference::kCalmFade)) {
            in->startOnFirstFrame = true;
            in->Play();
        }
    }
    engine::Ref<WordHexaObj> self(this);
    if (UIAnimation* out = UIAnimation::Alpha(&gameObject(), 1.0f, 0.0f, MotionPreference::kCalmFade)) {
        out->startOnFirstFrame = true;
        // The tile stays active until its fade has ended, as hiding it sooner would cut the fade
        // off. If no animation is made, the branch below hides it at once.
        out->OnAnimationFinished = [self](engine::GameObject*) {
            if (self) self->gameObject().SetActive(false);
        };
        out->Play();
    } else {
        gameObject().SetActive(false);
    }
}
