#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/ScreenObj.h"

// Building blocks shared by the scene builders: placing children, pictures, labels and buttons; and
// for the scrolling list screens (levels, achievements) the look of their labels, the list area and
// the way back.
namespace ListScreenWidgets {

constexpr engine::Color kInk = engine::Color::FromRgba8(0x4A, 0x1F, 0x2E);
constexpr engine::Color kSoftInk = engine::Color::FromRgba8(0x8A, 0x5A, 0x4A);
constexpr engine::Color kWhite = engine::Color::FromRgba8(0xFF, 0xFF, 0xFF);
constexpr engine::Color kCream = engine::Color::FromRgba8(0xFF, 0xF3, 0xE0);
constexpr engine::Color kGreenShadow = engine::Color::FromRgba8(0x1F, 0x5E, 0x12, 0xB0);
constexpr engine::Color kOrangeShadow = engine::Color::FromRgba8(0x8A, 0x2E, 0x08, 0xB0);
constexpr engine::Color kInkShadow = engine::Color::FromRgba8(0x3A, 0x0E, 0x1C, 0x70);

// A settings drawer button's name to its right, on the drawer: a tap on it presses the button.
engine::Text* DrawerLabel(engine::GameObject& button, const std::string& text);
// The width the drawer's mask takes so that the labels show.
constexpr float kDrawerLabelRoom = 460;

// Centre anchors, `pos` from the parent's centre (y up).
engine::GameObject* Centre(engine::GameObject& parent, const std::string& name, engine::Vec2 size, engine::Vec2 pos = {0, 0});
// Hanging from the parent's top edge: `x` from its centre, `top` down to the element's centre.
engine::GameObject* FromTop(engine::GameObject& parent, const std::string& name, engine::Vec2 size, float x, float top);
engine::Image* Picture(engine::GameObject& obj, const std::string& art, bool takesTouches = false);
// Text that shrinks to fit its box, down to 0.6 of `size`, wrapping onto more lines first: for the
// menu, popups and ads, whose longer texts are sentences.
engine::Text* WrappingLabel(engine::GameObject& obj, const std::string& text, float size, engine::Color color,
                            bool bold = true, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// As WrappingLabel but on one line: a list row's texts are names and counts.
engine::Text* Label(engine::GameObject& obj, const std::string& text, float size, engine::Color color, bool bold = true,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A label over its own drop shadow (an object named `name` + "Shadow", `drop` pixels lower, which
// scripts do not read).
engine::Text* ShadowedLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                            engine::Vec2 size, engine::Vec2 pos, float fontSize, engine::Color ink, engine::Color shadow,
                            float drop = 5);
// The same over wrapping labels with a 6 pixel drop; `shadowOut`, when given, gets the shadow.
engine::Text* ShadowedWrappingLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                                    engine::Vec2 size, engine::Vec2 pos, float fontSize, engine::Color ink,
                                    engine::Color shadow, engine::Text** shadowOut = nullptr);
// A button with the button sound; its picture (if any) is the pressed tint's target.
engine::Button* MakeButton(engine::GameObject& obj, std::function<void()> onClick);
// An orange round button (the settings drawer's and the gear) on `obj`, with `icon` on its face;
// returns the icon.
engine::Image* RoundButton(engine::GameObject& obj, const engine::SpriteRef& icon, std::function<void()> onClick);

// A click handler that calls `method` on `target` while it lives, and does nothing once it is gone.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    return [ref = engine::Ref<T>(target), method] {
        if (T* t = ref.get()) (t->*method)();
    };
}

// The scroll view of a list screen between `top` and `bottom` pixels from the screen's edges; the
// returned content hangs from the viewport's top and stacks its children with `spacing`.
struct ScrollList {
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};
ScrollList BuildScrollList(engine::GameObject& screen, float top, float bottom, float spacing);

// The round back button in the top-left corner, where the menu and game screens have their gear.
void BuildBackButton(engine::GameObject& screen);

ScreenObjFrameWork::ScreenObj::TransitionInfo Fade(float seconds, UIAnimation::Style style);

}  // namespace ListScreenWidgets
