/*
 * Builds pieces of screen UI in code: a helper creates or receives a GameObject, sets its
 * rectangle, adds components and hands back the part a caller may still want to change. Placing
 * comes first, through Centre or FromTop, then a picture or label goes on the placed object, and
 * MakeButton adds the click on top of that. BuildScrollList and BuildBackButton put whole screen
 * parts together the same way. The helpers keep no state between calls, so only the order in which
 * children are created matters, since later siblings draw over earlier ones.
 */
#include "scene/ListScreenWidgets.h"

#include <utility>

#include "economy/SoundButton.h"
#include "economy/SpriteManager.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/ScreenObjManager.h"

using engine::GameObject;
using engine::Vec2;

namespace ListScreenWidgets {

GameObject* Centre(GameObject& parent, const std::string& name, Vec2 size, Vec2 pos) {
    GameObject* obj = parent.CreateChild(name);
    obj->rect().sizeDelta = size;
    obj->rect().anchoredPosition = pos;
    return obj;
}

// The anchor sits on the parent's top edge and y grows upward, so the distance is negated. The
// pack row's tray passes 200 + 390 / 2 = 395, which puts its centre at y = -395 and its upper edge
// 200 below the row's top.
GameObject* FromTop(GameObject& parent, const std::string& name, Vec2 size, float x, float top) {
    GameObject* obj = parent.CreateChild(name);
    obj->rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    obj->rect().sizeDelta = size;
    obj->rect().anchoredPosition = {x, -top};
    return obj;
}

engine::Image* Picture(GameObject& obj, const std::string& art, bool takesTouches) {
    auto* image = obj.AddComponent<engine::Image>();
    image->sprite = SpriteManager::LoadArt(art);
    image->raycastTarget = takesTouches;
    return image;
}

// The button needs its final size before this call, because the label's place is worked out once
// from sizeDelta and does not follow a later change.
engine::Text* DrawerLabel(GameObject& button, const std::string& text) {
    const float half = button.rect().sizeDelta.x / 2;
    constexpr Vec2 kRoom{kDrawerLabelRoom - 30, 120};
    // For a button 150 wide, half is 75 and the room is 430 wide, so its centre lies at 75 + 10 +
    // 215 = 300: it starts 10 pixels right of the button's edge.
    GameObject* room = Centre(button, "Label", kRoom, {half + 10 + kRoom.x / 2, 0});
    // Clear, but it takes the tap: the whole row presses the button.
    auto* hit = room->AddComponent<engine::Image>();
    hit->color = engine::Color::Clear();
    hit->raycastTarget = true;
    GameObject* line = Centre(*room, "Text", {kRoom.x - 20, 90}, {0, 2});
    return WrappingLabel(*line, text, 40, kCream, true, engine::TextAnchor::MiddleLeft);
}

engine::Text* WrappingLabel(GameObject& obj, const std::string& text, float size, engine::Color color, bool bold,
                            engine::TextAnchor alignment) {
    auto* label = obj.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    label->bestFit = true;
    label->minFontSize = size * 0.6f;
    return label;
}

engine::Text* Label(GameObject& obj, const std::string& text, float size, engine::Color color, bool bold,
                    engine::TextAnchor alignment) {
    engine::Text* label = WrappingLabel(obj, text, size, color, bold, alignment);
    label->wrap = false;
    return label;
}

engine::Text* ShadowedLabel(GameObject& parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                            float fontSize, engine::Color ink, engine::Color shadow, float drop) {
    // The shadow is created first so that the label draws over it. The two texts are independent
    // afterwards: whoever changes the returned label must also change the shadow, as
    // BuildLevelButton allows for by looking up "NumberShadow".
    GameObject* under = Centre(parent, name + "Shadow", size, {pos.x, pos.y - drop});
    Label(*under, text, fontSize, shadow);
    GameObject* over = Centre(parent, name, size, pos);
    return Label(*over, text, fontSize, ink);
}

engine::Text* ShadowedWrappingLabel(GameObject& parent, const std::string& name, const std::string& text, Vec2 size,
                                    Vec2 pos, float fontSize, engine::Color ink, engine::Color shadow,
                                    engine::Text** shadowOut) {
    GameObject* below = Centre(parent, name + "Shadow", size, {pos.x, pos.y - 6});
    engine::Text* under = WrappingLabel(*below, text, fontSize, shadow);
    if (shadowOut) *shadowOut = under;
    return WrappingLabel(*Centre(parent, name, size, pos), text, fontSize, ink);
}

engine::Button* MakeButton(GameObject& obj, std::function<void()> onClick) {
    auto* button = obj.AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    obj.AddComponent<SoundButton>();
    return button;
}

engine::Image* RoundButton(GameObject& obj, const engine::SpriteRef& icon, std::function<void()> onClick) {
    Picture(obj, "button_round", true);
    MakeButton(obj, std::move(onClick));
    // The art's face sits a little above its centre (the rim below is its side).
    auto* glyph = Centre(obj, "Icon", {96, 96}, {0, 5})->AddComponent<engine::Image>();
    glyph->sprite = icon;
    // The icon lets touches through to the round picture, which is what the button listens on.
    glyph->raycastTarget = false;
    return glyph;
}

ScrollList BuildScrollList(GameObject& screen, float top, float bottom, float spacing) {
    GameObject* view = screen.CreateChild("List");
    view->rect().Stretch();
    // On a stretched rectangle sizeDelta is relative to the parent. With top 290 and bottom 30 the
    // view is 320 shorter than the screen and its centre moves by (30 - 290) / 2 = -130, which
    // leaves exactly those two margins.
    view->rect().sizeDelta = {-80, -(top + bottom)};  // 40 either side
    view->rect().anchoredPosition = {0, (bottom - top) / 2};
    // Drags that start between rows still move the list.
    auto* hit = view->AddComponent<engine::Image>();
    hit->color = engine::Color::Clear();
    hit->raycastTarget = true;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->decelerationRate = 0.2f;

    GameObject* content = view->CreateChild("Content");
    // Anchored and pivoted at the top, so when the fitter raises the height to suit the rows the
    // content grows downward and the first row stays in place.
    content->rect().SetAnchors({0, 1}, {1, 1});
    content->rect().pivot = {0.5f, 1};
    content->rect().sizeDelta = {0, 0};
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->padding.left = layout->padding.right = 20;
    layout->padding.top = 16;
    layout->padding.bottom = 48;
    layout->spacing = spacing;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &content->rect();
    return {scroll, &content->rect()};
}

void BuildBackButton(GameObject& screen) {
    GameObject* back = screen.CreateChild("Back");
    back->rect().SetAnchors({0, 1}, {0, 1});
    back->rect().sizeDelta = {150, 150};
    // The 150 pixel square covers 105 to 255 from the top, so it ends above the level list, which
    // starts at 290.
    back->rect().anchoredPosition = {100, -180};
    Picture(*back, "button_round", true);
    MakeButton(*back, [] {
        // The target is looked up at the tap, not while building, so it follows the screens
        // visited since. With no manager the tap does nothing, and with no screen to return to it
        // goes home.
        auto* screens = ScreenObjFrameWork::ScreenObjManager::Instance();
        if (!screens) return;
        const std::string target = screens->BackTarget();
        if (target.empty()) screens->Home();
        else screens->Back(target);
    });
    GameObject* icon = Centre(*back, "Icon", {92, 92}, {-3, 5});
    Picture(*icon, "back");
}

ScreenObjFrameWork::ScreenObj::TransitionInfo Fade(float seconds, UIAnimation::Style style) {
    ScreenObjFrameWork::ScreenObj::TransitionInfo info;
    info.animate = true;
    info.animationType = ScreenObjFrameWork::ScreenObj::TransitionInfo::Type::Fade;
    info.animationDuration = seconds;
    info.animationStyle = style;
    return info;
}

}  // namespace ListScreenWidgets
