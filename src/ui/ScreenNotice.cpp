/*
 * Shows one line of text for a set time, with or without a button, fading it in and out.
 * ShowNotice and ShowOffer set the accept callback and go through Show, which lays out the label,
 * lifts the notice clear of buttons, starts the fade in and schedules the fade out. The counter
 * showing_ ties these together: a show, an accepted offer and a hide each raise it, and the
 * delayed callbacks compare it with the value they captured, so an outdated timer or fade changes
 * nothing. Update hides the notice once the current screen is no longer the one Show recorded.
 */
#include "ui/ScreenNotice.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScreenObjManager.h"
#include "ui/Timer.h"
#include "ui/UIAnimation.h"

namespace {

engine::Rect WorldBox(const engine::RectTransform& r) { return engine::BoundsOf(r.GetWorldCorners()); }

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Boxes that do not meet get a side of 0. Without the clamp, two boxes apart on both axes
    // would have two negative sides and so a positive area.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::string CurrentScreen() {
    using ScreenObjFrameWork::ScreenObjManager;
    // Update asks this repeatedly, so Exists comes first: Instance would search the scene and log
    // a warning whenever it found no manager.
    return ScreenObjManager::Exists() ? ScreenObjManager::Instance()->CurrentScreenId() : std::string();
}

// What a player sees of each button: its own box and its pictures' and labels', cut by the lists'
// windows they scroll in. A box as big as half the screen is a backdrop, not a button.
std::vector<engine::Rect> ButtonBoxes(engine::GameObject& root, const engine::GameObject& notice, float screenArea) {
    std::vector<engine::Rect> out;
    const std::function<void(engine::GameObject&, engine::Rect, bool)> walk = [&](engine::GameObject& g,
                                                                                     engine::Rect window, bool windowed) {
        // The notice is left out, or the button of its own offer would count as one to avoid.
        if (!g.activeInHierarchy() || &g == &notice) return;
        if (engine::CanvasGroup::EffectiveAlpha(g) < 0.01f) return;
        if (const auto* mask = g.GetComponent<engine::RectMask2D>(); mask && mask->enabled()) {
            // The window is this call's own copy, so a mask narrows it for its descendants but not
            // for its siblings. Until a mask is met the window is an empty box, and windowed keeps
            // it from cutting everything away.
            window = windowed ? Intersect(window, WorldBox(g.rect())) : WorldBox(g.rect());
            windowed = true;
        }
        const auto* button = g.GetComponent<engine::Button>();
        if (button && button->enabled()) {
            engine::Rect box = WorldBox(g.rect());
            const std::function<void(const engine::GameObject&)> grow = [&](const engine::GameObject& part) {
                for (const auto& child : part.children()) {
                    if (!child->activeSelf()) continue;
                    if (const auto* graphic = child->GetComponent<engine::Graphic>(); graphic && graphic->enabled()) {
                        const engine::Rect r = WorldBox(child->rect());
                        // The far edges are taken before x and y move, since the width counts from
                        // the old x. A box at x 10, width 20, joined with a label at x 5, width
                        // 10, keeps its far edge at 30 and becomes x 5, width 25.
                        const float x1 = std::max(box.x + box.width, r.x + r.width);
                        const float y1 = std::max(box.y + box.height, r.y + r.height);
                        box.x = std::min(box.x, r.x), box.y = std::min(box.y, r.y);
                        box.width = x1 - box.x, box.height = y1 - box.y;
                    }
                    grow(*child);
                }
            };
            grow(g);
            if (windowed) box = Intersect(box, window);
            // A button scrolled wholly out of its window has been cut to a zero side and drops out
            // here.
            if (box.width > 0 && box.height > 0 && box.width * box.height < screenArea / 2) out.push_back(box);
        }
        for (const auto& child : g.children()) walk(*child, window, windowed);
    };
    walk(root, {}, false);
    return out;
}

}  // namespace

void ScreenNotice::ShowNotice(const std::string& text, float seconds) {
    onAccept_ = nullptr;
    Show(text, seconds, false);
}

void ScreenNotice::ShowOffer(const std::string& text, const std::string& action, std::function<void()> onAccept,
                             float seconds) {
    onAccept_ = std::move(onAccept);
    if (offerLabel) offerLabel->text = action;
    // An empty callback gives a plain notice without the button.
    Show(text, seconds, onAccept_ != nullptr);
}

void ScreenNotice::OnEventOffer() {
    // The callback is moved out and called last, so it may show a notice of its own without this
    // method hiding that one or clearing its callback.
    std::function<void()> accept = std::move(onAccept_);
    onAccept_ = nullptr;
    ++showing_;  // the offer is taken: the notice goes now
    if (engine::CanvasGroup* g = group.get()) g->blocksRaycasts = g->interactable = false;
    gameObject().SetActive(false);
    if (accept) accept();
}

const std::string& ScreenNotice::text() const {
    static const std::string none;
    return label ? label->text : none;
}

void ScreenNotice::Show(const std::string& text, float seconds, bool offer) {
    if (label) {
        label->text = text;
        label->rectTransform().sizeDelta.x = offer ? labelWidthOffer : labelWidth;
        // With the default widths an offer's label is 240 narrower and stands at (440 - 680) / 2 =
        // -120, which keeps its left edge in place when the label is centred on its anchor.
        label->rectTransform().anchoredPosition.x = offer ? (labelWidthOffer - labelWidth) / 2 : 0;
    }
    if (engine::Button* b = offerButton.get()) b->gameObject().SetActive(offer);
    // The resting height is read once, before the first lift. Later shows start from it again,
    // otherwise each climb would add to the one before.
    if (!baseKnown_) {
        baseKnown_ = true;
        baseY_ = rectTransform().anchoredPosition.y;
    }
    rectTransform().anchoredPosition.y = baseY_ + (offer ? offerLift : 0);
    screen_ = CurrentScreen();
    // Needs the position set just above, which is where the climb starts.
    KeepClearOfButtons();
    // A passing line never takes a tap; an offer takes it on its button.
    if (engine::CanvasGroup* g = group.get()) g->blocksRaycasts = g->interactable = offer;
    gameObject().SetActive(true);
    const unsigned showing = ++showing_;
    if (UIAnimation* in = UIAnimation::Alpha(&gameObject(), 0, 1, fadeDuration)) {
        in->startOnFirstFrame = true;
        in->OnAnimationFinished = nullptr;
        in->Play();
    }
    Timer::Schedule(this, seconds, [this, showing] {
        if (showing != showing_) return;  // a newer notice owns the screen
        // Taps and the callback go as the fade out begins, so a vanishing offer can no longer be
        // accepted.
        if (engine::CanvasGroup* g = group.get()) g->blocksRaycasts = g->interactable = false;
        onAccept_ = nullptr;
        if (UIAnimation* out = UIAnimation::Alpha(&gameObject(), 1, 0, fadeDuration)) {
            out->startOnFirstFrame = true;
            out->OnAnimationFinished = [this, showing](engine::GameObject* object) {
                // A notice shown during the fade has raised the counter, and its object must stay
                // active.
                if (showing == showing_ && object) object->SetActive(false);
            };
            out->Play();
        }
    });
}

void ScreenNotice::Update() {
    if (CurrentScreen() != screen_) Hide();
}

void ScreenNotice::Hide() {
    ++showing_;  // any fade or timer of the notice that was showing is over
    onAccept_ = nullptr;
    if (engine::CanvasGroup* g = group.get()) g->blocksRaycasts = g->interactable = false;
    gameObject().SetActive(false);
}

void ScreenNotice::KeepClearOfButtons() {
    engine::RectTransform& r = rectTransform();
    engine::RectTransform* parent = r.parentRect();
    engine::GameObject* top = &gameObject();
    while (top->parent() && top->parent()->parent()) top = top->parent();  // the canvas it is drawn on
    const engine::Rect canvas = WorldBox(top->rect());
    const std::vector<engine::Rect> buttons = ButtonBoxes(*top, gameObject(), canvas.width * canvas.height);
    const engine::Rect at = WorldBox(r);
    if (!parent || at.height <= 0 || r.rect().height <= 0) return;
    // Boxes are compared in world units, while the step and gap are in the parent's. A notice 60
    // units high that measures 30 in the world gives 0.5, so a gap of 12 becomes 6 and a step of
    // 10 becomes 5. The check above keeps this from dividing by zero.
    const float worldPerUnit = at.height / r.rect().height;
    const float gap = climbGap * worldPerUnit;
    const auto covered = [&](float lift) {
        // The gap widens the trial box above and below only, not at the sides.
        engine::Rect box{at.x, at.y + lift - gap, at.width, at.height + 2 * gap};
        float area = 0;
        for (const engine::Rect& b : buttons) {
            const engine::Rect i = Intersect(box, b);
            area += i.width * i.height;
        }
        return area;
    };
    // Up the screen, as far as its top edge (the parent's, where the notice is kept clear of it).
    const float room = WorldBox(*parent).y + WorldBox(*parent).height - (at.y + at.height);
    float best = 0, bestArea = covered(0);
    // Ends at the first clear place or at the top edge. Only a strictly smaller area replaces the
    // best, so among equal places the lowest wins, and with no room above the notice stays where
    // it is.
    for (float lift = 0; bestArea > 0 && lift <= room; lift += climbStep * worldPerUnit) {
        const float area = covered(lift);
        if (area < bestArea) best = lift, bestArea = area;
    }
    // Back to the parent's units: at 0.5 world per unit, a best lift of 15 moves the notice by 30.
    r.anchoredPosition.y += best / worldPerUnit;
}
