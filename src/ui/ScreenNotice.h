#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/MonoHandler.h"

// A short line of text over everything that fades away by itself ("Copied to the clipboard"). It
// never takes a tap, unless it carries an offer: then its one button does what the offer says.
class ScreenNotice : public MonoHandler {
public:
    ENGINE_COMPONENT(ScreenNotice)

    // Refusals every part of the game may have to explain.

    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Button> offerButton;  // hidden unless an offer is shown
    engine::Ref<engine::Text> offerLabel;
    float fadeDuration = 0.2f;
    float labelWidth = 680;       // the text's box without an offer
    float labelWidthOffer = 440;  // and beside the offer's button
    float offerLift = 0;          // an offer stands this much higher, clear of the buttons below it

    // Shows `text` for `seconds`, replacing a notice still on screen.
    void ShowNotice(const std::string& text, float seconds = 2.0f);
    // As ShowNotice, with a button reading `action` that runs `onAccept` (and closes the notice).
    void ShowOffer(const std::string& text, const std::string& action, std::function<void()> onAccept,
                   float seconds = 4.0f);
    void OnEventOffer();

    const std::string& text() const;

    // A notice belongs to the screen it was shown on: it goes at once when another one comes.
    void Update() override;

    // How far the notice may climb from its place to stand clear of the buttons (their pictures and
    // labels) on the screen, in its parent's units.
    float climbStep = 10;
    float climbGap = 12;

private:
    void Show(const std::string& text, float seconds, bool offer);
    void Hide();
    // Moves the notice up from where it stands until it covers no visible button, or, where no
    // place is clear, to the place that covers the least of them.
    void KeepClearOfButtons();
    std::string screen_;
    unsigned showing_ = 0;
    std::function<void()> onAccept_;
    bool baseKnown_ = false;
    float baseY_ = 0;
};
