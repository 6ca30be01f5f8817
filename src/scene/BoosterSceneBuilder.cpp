#include "scene/BoosterSceneBuilder.h"

#include <functional>
#include <string>

#include "board/BoosterManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "scene/ListScreenWidgets.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ListScreenWidgets::Call;
using ListScreenWidgets::Centre;
using ListScreenWidgets::MakeButton;
using ListScreenWidgets::Picture;

namespace {

constexpr Color kBadgeInk = Color::FromRgba8(0xFF, 0xF3, 0xE0);
constexpr float kStripHeight = 150;  // below the clue lines, at the foot of the screen
constexpr float kButtonSize = 128;  // with its badge the touch target is near 132 canvas units
constexpr float kButtonSpacing = 270;

// One booster: the button with its icon, and under it a badge with the count, or a coin and the price.
engine::Button* BoosterButton(GameObject& strip, const char* name, const char* icon, float x, HintData& entry,
                              std::function<void()> onClick) {
    GameObject* button = Centre(strip, name, {kButtonSize, kButtonSize}, {x, 12});
    Picture(*button, "booster_button", true);
    engine::Button* b = MakeButton(*button, std::move(onClick));
    // Opaque when switched off: a see-through face would show the background through the icon's halo.
    b->disabledColor = Color::FromRgba8(0xC8, 0xB4, 0xB4);
    Picture(*Centre(*button, "Icon", {86, 86}, {0, 10}), icon);

    GameObject* badge = Centre(*button, "Badge", {112, 52}, {0, -52});
    Picture(*badge, "booster_badge");
    auto* row = badge->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 4;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childControlWidth = true;
    row->childForceExpandWidth = false;
    row->padding = {10, 10, 0, 4};  // the pill's face sits above its shadow
    GameObject* coin = Centre(*badge, "Gold", {34, 34});
    Picture(*coin, "coin");
    auto* coinSize = coin->AddComponent<engine::LayoutElement>();
    coinSize->preferredWidth = 34;
    GameObject* label = Centre(*badge, "Text", {60, 44});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 34;
    text->bold = true;
    text->color = kBadgeInk;
    text->alignment = engine::TextAnchor::MiddleCenter;
    entry.goldObj = coin;
    entry.boosterText = text;
    return b;
}

}  // namespace

engine::RectTransform* BuildFreeGoldButton(GameObject& header, std::shared_ptr<const Link<GameManager>> game) {
    // Left of the counter, clear of the level's name.
    // Kept from the header's right edge, as the counter is, however wide the content column.
    GameObject* button = Centre(header, "FreeGold", {120, 120}, {186 - 540, -90});  // 48 dp on a phone
    button->rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    Picture(*button, "free_gold", true);
    MakeButton(*button, [game] {
        if (GameManager* controller = game->get()) controller->OnEventEarnFreeGold();
    });
    return &button->rect();
}

void BuildBoosterStrip(GameObject& gameScreen, BoosterManager& boosters, const config::BoosterPrices& prices) {
    boosters.hintDatas = {
        {BoosterType::WORD_HINT_TILE, prices.WORD_HINT_TILE, {}, {}},
        {BoosterType::SHOW_FULL_WORD, prices.SHOW_FULL_WORD, {}, {}},
        {BoosterType::SHUFFLE, prices.SHUFFLE, {}, {}},
    };

    // The strip rides at the foot of the safe bottom panel, above the banner, where the screen has one.
    GameObject* holder = gameScreen.Find("BottomPanel");
    GameObject* strip = (holder ? holder : &gameScreen)->CreateChild("Boosters");
    strip->rect().SetAnchors({0, 0}, {1, 0});
    strip->rect().pivot = {0.5f, 0};
    strip->rect().sizeDelta = {0, kStripHeight};
    strip->rect().anchoredPosition = {0, 0};

    boosters.buttonShowWordHintTile =
        BoosterButton(*strip, "BoosterHint", "booster_hint", -kButtonSpacing, boosters.hintDatas[0],
                      Call(&boosters, &BoosterManager::OnEventBoosterWordHintTile));
    boosters.buttonShowFullWordOnLayer =
        BoosterButton(*strip, "BoosterFullWord", "booster_full_word", 0, boosters.hintDatas[1],
                      Call(&boosters, &BoosterManager::OnEventBoosterFullWordOnLayer));
    // A player's press is never the automatic shuffle.
    boosters.buttonShuffle = BoosterButton(*strip, "BoosterShuffle", "booster_shuffle", kButtonSpacing,
                                           boosters.hintDatas[2], [ref = engine::Ref<BoosterManager>(&boosters)] {
                                               if (BoosterManager* b = ref.get()) b->OnEventBoosterShuffle(false);
                                           });
    GameObject* gear = gameScreen.Find("Settings");
    if (!gear) gear = gameScreen.Find("TopSafeArea/Settings");  // inside the screen's safe area once fitted
    if (gear)
        boosters.buttonSetting = gear->GetComponent<engine::Button>();
    else
        engine::Log::Error("[BoosterScene] The game screen has no settings gear to switch with the boosters.");
}
