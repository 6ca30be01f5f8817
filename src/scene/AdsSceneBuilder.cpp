/*
 * Builds the house ads' screen objects and the script that drives ads, all from the ad settings.
 * BuildAds puts the provider on a full-size holder under the canvas, decides how it answers
 * requests, and gives it its timings and one creative per catalogue pack. It then builds the
 * developer panel, the banner and the full-screen overlay, which all start hidden. The banner and
 * overlay builders store what they make in the provider's `views`, so the provider must exist
 * before they run, and their buttons call back into it. The developer panel is tied to AdsScript
 * in the same way.
 */
#include "scene/AdsSceneBuilder.h"

#include <functional>
#include <vector>

#include "model/PackData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "platform/AdsScript.h"
#include "platform/HouseAdsProvider.h"
#include "scene/GameConfig.h"
#include "scene/ListScreenWidgets.h"
#include "text/Texts.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using ListScreenWidgets::Call;
using ListScreenWidgets::Centre;
using ListScreenWidgets::Picture;
using ListScreenWidgets::ShadowedWrappingLabel;
using ListScreenWidgets::WrappingLabel;


namespace {

// The one part of the catalogue that the ads read: its list of packs.
struct CataloguePacks {
    std::vector<PackData> packs;
};
JSON_RECORD(CataloguePacks, packs)

constexpr Color kCream = Color::FromRgba8(0xFF, 0xF3, 0xE0);
constexpr Color kGold = Color::FromRgba8(0xFF, 0xD3, 0x6A);
constexpr Color kShadow = Color::FromRgba8(0x1A, 0x04, 0x12, 0x90);
constexpr Color kLetterInk = Color::FromRgba8(0x4A, 0x1F, 0x2E);
constexpr Color kPlayInk = Color::FromRgba8(0xFF, 0xFF, 0xFF);
constexpr Color kPlayShadow = Color::FromRgba8(0x1F, 0x5E, 0x12, 0xB0);
constexpr std::size_t kTiles = 7;

// Unlike the game's own buttons, the ad's make no button sound.
engine::Button* SilentButton(GameObject& obj, std::function<void()> onClick) {
    auto* button = obj.AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// Makes one creative per catalogue pack, in catalogue order. A catalogue that is missing or does
// not parse gives an empty list, so callers must be ready for no creatives at all.
std::vector<HouseAdCreative> Creatives(const HouseAdsSettings& settings) {
    std::vector<HouseAdCreative> out;
    CataloguePacks catalogue;
    const auto text = engine::Resources::TryLoadText(GameConfig::kCataloguePath);
    std::string error;
    if (!text || !engine::FromJsonText(*text, catalogue, &error)) return out;
    for (const PackData& pack : catalogue.packs) {
        HouseAdCreative c;
        c.packName = pack.packName;
        // Pack indexes count from 0 and the shown numbers from 1: index 0 becomes pack 1, and its
        // link ends in "1".
        c.packNumber = pack.index + 1;
        c.levels = GameManager::MAX_LEVEL_IN_PACK;
        // The number is appended with nothing in between, so the configured link must already end
        // in whatever comes before it.
        c.link = settings.link + std::to_string(c.packNumber);
        out.push_back(std::move(c));
    }
    return out;
}

// Builds the full-screen ad: a dimmed backdrop, the card with its texts and buttons, and the
// early-close question on top. Texts that depend on the creative or the time are created empty and
// reached later through `views`.
void BuildOverlay(GameObject& holder, HouseAdsProvider& provider) {
    HouseAdsProvider::Views& v = provider.views;
    GameObject* overlay = holder.CreateChild("AdOverlay");
    overlay->rect().Stretch();
    auto* dim = overlay->AddComponent<engine::Image>();
    dim->color = Color::FromRgba8(0x12, 0x03, 0x0C, 0xE8);
    dim->raycastTarget = true;  // a full-screen ad: nothing of the game takes a touch
    v.overlay = overlay;

    GameObject* card = Centre(*overlay, "AdCard", {960, 1400});
    Picture(*card, "ad_frame", true);

    // The badge, countdown and close button share one row at y 598, which is 102 units below the
    // top edge of the 1400-unit card.
    GameObject* badge = Centre(*card, "AdBadge", {112, 60}, {-362, 598});
    Picture(*badge, "ad_badge");
    WrappingLabel(*Centre(*badge, "Text", {100, 50}, {0, 1}), Texts::Get("ads.badge"), 32, kLetterInk);
    v.countdown = WrappingLabel(*Centre(*card, "AdCountdown", {480, 64}, {0, 598}), "", 40, kCream);

    GameObject* close = Centre(*card, "AdClose", {124, 124}, {366, 598});
    Picture(*close, "button_round", true);
    v.close = SilentButton(*close, Call(&provider, &HouseAdsProvider::OnEventClose));
    Picture(*Centre(*close, "Icon", {76, 76}, {0, 5}), "close");

    // The pack's word as a row of board tiles, alternately raised and lowered like a hex row.
    GameObject* tiles = Centre(*card, "AdTiles", {900, 240}, {0, 330});
    constexpr Vec2 kTile{150, 130};
    for (std::size_t i = 0; i < kTiles; ++i) {
        // Even tiles sit 130 / 4 = 32.5 units up and odd ones as far down, so neighbours differ by
        // half a tile's height. Only the height is chosen here: each tile starts at x 0.
        const float y = (i % 2 == 0 ? 1.0f : -1.0f) * kTile.y / 4;
        GameObject* tile = Centre(*tiles, "Tile" + std::to_string(i), kTile, {0, y});
        Picture(*tile, "hex_tile_normal");
        // The letter in the hexagon's middle, clear of the corners its neighbours' reach into.
        WrappingLabel(*Centre(*tile, "Letter", {kTile.x * 0.66f, kTile.y * 0.8f}, {0, 4}), "", 78, kLetterInk);
        v.tiles.emplace_back(tile);
    }

    // The shadow is a text of its own behind the title. Both pointers are kept because a new title
    // has to be written to the two of them.
    engine::Text* titleShadow = nullptr;
    v.title = ShadowedWrappingLabel(*card, "AdTitle", "", {840, 120}, {0, 118}, 86, kCream, kShadow, &titleShadow);
    v.titleShadow = titleShadow;
    v.subtitle = WrappingLabel(*Centre(*card, "AdSubtitle", {720, 64}, {0, 22}), "", 46, kGold);
    // Room for three lines of larger text between the subtitle and the progress bar.
    engine::Text* body = WrappingLabel(*Centre(*card, "AdBody", {740, 240}, {0, -168}), "", 42, kCream, false);
    // The body keeps its set size instead of being fitted to its box. The box runs from y -48 to
    // -288, between the subtitle's lower edge at -10 and the progress bar's upper edge at -326.
    body->bestFit = false;
    v.body = body;

    GameObject* track = Centre(*card, "AdProgress", {600, 36}, {0, -344});
    Picture(*track, "progress_bar_bg");
    engine::Image* fill = Picture(*Centre(*track, "Fill", {600, 36}), "progress_bar_fill");
    // A filled image draws only the share given by fillAmount, from 0 to 1, so the bar starts
    // empty at the full size of its track.
    fill->type = engine::Image::Type::Filled;
    fill->fillAmount = 0;
    v.progress = fill;

    GameObject* link = Centre(*card, "AdLink", {640, 180}, {0, -528});
    Picture(*link, "button_primary", true);
    SilentButton(*link, Call(&provider, &HouseAdsProvider::OnEventLink));
    ShadowedWrappingLabel(*link, "Label", Texts::Get("ads.playNow"), {520, 110}, {0, 10}, 76, kPlayInk, kPlayShadow);

    // Asked when a rewarded video is closed before its reward: over the whole card, taking every tap.
    GameObject* confirm = Centre(*overlay, "AdCloseConfirm", {1080, 1920});
    // Stretching replaces the fixed size given above, so the question covers the overlay on
    // screens of other proportions too.
    confirm->rect().Stretch();
    auto* shade = confirm->AddComponent<engine::Image>();
    shade->color = Color::FromRgba8(0x12, 0x03, 0x0C, 0xC0);
    shade->raycastTarget = true;
    GameObject* panel = Centre(*confirm, "Panel", {860, 620});
    Picture(*panel, "popup_frame", true);
    engine::Text* question = WrappingLabel(*Centre(*panel, "Question", {720, 180}, {0, 40}),
                                           Texts::Get("ads.closeEarly"), 54, kLetterInk);
    // Unlike the ad's body, the question is fitted to its box, so a longer translation shrinks
    // before it can run into the buttons below.
    question->bestFit = true;
    GameObject* keep = Centre(*panel, "AdKeepWatching", {340, 150}, {-190, -170});
    Picture(*keep, "button_primary", true);
    SilentButton(*keep, Call(&provider, &HouseAdsProvider::OnEventKeepWatching));
    ShadowedWrappingLabel(*keep, "Label", Texts::Get("ads.keepWatching"), {300, 100}, {0, 8}, 46, kPlayInk, kPlayShadow);
    GameObject* anyway = Centre(*panel, "AdCloseAnyway", {340, 150}, {190, -170});
    Picture(*anyway, "button_secondary", true);
    SilentButton(*anyway, Call(&provider, &HouseAdsProvider::OnEventCloseAnyway));
    ShadowedWrappingLabel(*anyway, "Label", Texts::Get("ads.closeAnyway"), {300, 100}, {0, 8}, 50, kPlayInk,
                          Color::FromRgba8(0x12, 0x3E, 0x78, 0xB0));
    v.confirm = confirm;
    // The question has its own hidden state besides the overlay's, so showing an ad does not bring
    // up the question with it.
    confirm->SetActive(false);
    overlay->SetActive(false);
}

// Builds the strip along the bottom edge. Its children have fixed sizes and the two text lines
// reach 52 units above the middle and 53 below, so a `height` under 106 lets them stick out.
void BuildBanner(GameObject& holder, HouseAdsProvider& provider, float height) {
    HouseAdsProvider::Views& v = provider.views;
    GameObject* banner = holder.CreateChild("AdBanner");
    auto& r = banner->rect();
    // Anchored to both bottom corners, the banner takes its parent's width, and the 0 in sizeDelta
    // adds nothing to it. The pivot on the lower edge makes a greater height grow upwards.
    r.SetAnchors({0, 0}, {1, 0});
    r.pivot = {0.5f, 0};
    r.sizeDelta = {0, height};
    Picture(*banner, "ad_banner", true);
    // The whole strip is the button; the play picture further down has no handler of its own.
    SilentButton(*banner, Call(&provider, &HouseAdsProvider::OnEventBanner));
    v.banner = banner;

    // Moves a child's anchor and pivot to the left, so that `pos.x` is the gap from the banner's
    // left edge to the child's. The icon covers 28 to 128 and the texts start at 150, whatever the
    // banner's width.
    auto leftChild = [&](const char* name, Vec2 size, Vec2 pos) {
        GameObject* obj = Centre(*banner, name, size, pos);
        obj->rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        obj->rect().pivot = {0, 0.5f};
        return obj;
    };
    GameObject* icon = leftChild("AdBannerIcon", {100, 87}, {28, 0});
    Picture(*icon, "hex_tile_normal");
    v.bannerLetter = WrappingLabel(*Centre(*icon, "Letter", {100, 70}, {0, 3}), "", 50, kLetterInk);
    v.bannerTitle =
        WrappingLabel(*leftChild("AdBannerTitle", {560, 52}, {150, 26}), "", 40, kCream, true, TextAnchor::MiddleLeft);
    v.bannerBody =
        WrappingLabel(*leftChild("AdBannerBody", {560, 40}, {150, -33}), "", 30, kGold, false, TextAnchor::MiddleLeft);

    // Anchored to the right edge but still placed by its middle: 118 units in, less half its width
    // of 196, leaves a margin of 20.
    GameObject* play = Centre(*banner, "AdBannerPlay", {196, 84}, {-118, 0});
    play->rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    Picture(*play, "ad_play");
    WrappingLabel(*Centre(*play, "Label", {170, 60}, {0, 4}), Texts::Get("ads.bannerPlay"), 38, kPlayInk);
    // Hangs from the top right corner, just left of the play picture. Its left edge is 292 units
    // in and the title ends at 710, so the two stay apart on banners at least 1002 units wide.
    GameObject* tag = Centre(*banner, "AdBannerTag", {60, 30}, {-262, -20});
    tag->rect().SetAnchors({1, 1}, {1, 1});
    WrappingLabel(*tag, Texts::Get("ads.badge"), 22, Color::FromRgba8(0xFF, 0xF3, 0xE0, 0xB0));
    banner->SetActive(false);
}

// Builds a hidden panel with a button for each manual ad request, and hands the panel and its two
// readouts to `ads`.
void BuildDeveloperPanel(GameObject& holder, AdsScript& ads) {
    GameObject* panel = Centre(holder, "AdsDeveloperPanel", {1000, 288});
    panel->rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    panel->rect().anchoredPosition = {0, -900};
    auto* back = panel->AddComponent<engine::Image>();
    back->color = Color::FromRgba8(0x10, 0x04, 0x18, 0xD8);
    // Taps that land between the buttons stop at the panel instead of reaching what lies under it.
    back->raycastTarget = true;
    struct Entry {
        const char* name;
        const char* label;
        void (AdsScript::*handler)();
    };
    // The order here is the place on the panel: the first four fill the upper row, the rest the
    // lower one.
    const Entry entries[] = {
        {"AdsRequestBanner", "ads.dev.requestBanner", &AdsScript::OnEventRequestBanner},
        {"AdsDestroyBanner", "ads.dev.destroyBanner", &AdsScript::OnEventDestroyBanner},
        {"AdsRequestInterstitial", "ads.dev.requestInterstitial", &AdsScript::OnEventRequestInterstitial},
        {"AdsShowInterstitial", "ads.dev.showInterstitial", &AdsScript::OnEventShowInterstitial},
        {"AdsDestroyInterstitial", "ads.dev.destroyInterstitial", &AdsScript::OnEventDestroyInterstitial},
        {"AdsRequestRewardedVideo", "ads.dev.requestVideo", &AdsScript::OnEventRequestRewardedVideo},
        {"AdsShowRewardedVideo", "ads.dev.showVideo", &AdsScript::OnEventShowRewardedVideo},
    };
    constexpr Vec2 kButton{232, 120};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        // Four columns with a step of 232 + 12 = 244 units give x -366, -122, 122 and 366. Seven
        // entries leave the last cell of the lower row free for the readouts; an eighth would
        // cover them, and a ninth would land on the fifth.
        const float x = (static_cast<float>(i % 4) - 1.5f) * (kButton.x + 12);
        const float y = i < 4 ? 66.0f : -66.0f;
        GameObject* button = Centre(*panel, entries[i].name, kButton, {x, y});
        auto* face = button->AddComponent<engine::Image>();
        face->color = Color::FromRgba8(0x5A, 0x2A, 0x6E);
        face->raycastTarget = true;
        SilentButton(*button, Call(&ads, entries[i].handler));
        engine::Text* text =
            WrappingLabel(*Centre(*button, "Label", {kButton.x - 12, kButton.y - 10}), Texts::Get(entries[i].label), 30, kCream);
        text->lineSpacing = 0.9f;
    }
    // 3 * 244 / 2 = 366 is the middle of the fourth column, the cell without a button.
    ads.fpsText = WrappingLabel(*Centre(*panel, "AdsFps", {200, 50}, {3 * (kButton.x + 12) / 2, -44}), "", 30, kGold);
    ads.rewardsText =
        WrappingLabel(*Centre(*panel, "AdsRewards", {220, 50}, {3 * (kButton.x + 12) / 2, -88}), "", 28, kCream);
    ads.guiPanel = panel;
    panel->SetActive(false);
}

}  // namespace

// The provider lives under the canvas and AdsScript under `managers`. Neither is given the other
// here; the caller receives both in the result.
AdsParts BuildAds(GameObject& canvas, GameObject& managers, const AdsSettings& settings) {
    AdsParts out;
    GameObject* holder = canvas.CreateChild("Ads");
    holder->rect().Stretch();
    auto* provider = out.provider = holder->AddComponent<HouseAdsProvider>();
    const HouseAdsSettings& house = settings.houseAds;
    std::string why;
    // A fill given on the command line wins over the one in the settings.
    const std::string fill = HouseAdsAnswer::CommandLine().value_or(house.fill);
    if (auto answer = HouseAdsAnswer::Parse(fill, house.loadSeconds, &why)) {
        provider->answer = *answer;
    } else {
        engine::Log::Error("[AdsScene] The house ads' fill setting is wrong (" + why + "); ads are filled.");
        // When the fill text does not parse, the provider keeps its default answer and takes only
        // the load time from the settings, so a wrong setting does not stop the scene from being
        // built.
        provider->answer.loadSeconds = house.loadSeconds;
    }
    provider->rewardedVideoSeconds = house.rewardedVideoSeconds;
    provider->interstitialSeconds = house.interstitialSeconds;
    provider->creatives = Creatives(house);

    auto* ads = out.ads = managers.CreateChild("AdsScript")->AddComponent<AdsScript>();
    ads->APP_ANDROID_ID = settings.APP_ANDROID_ID;
    ads->BANNER_ANDROID_ID = settings.BANNER_ANDROID_ID;
    ads->INTERSTITIAL_ANDROID_ID = settings.INTERSTITIAL_ANDROID_ID;
    ads->REWARD_ANDROID_ID = settings.REWARD_ANDROID_ID;
    ads->APP_IOS_ID = settings.APP_IOS_ID;
    ads->BANNER_IOS_ID = settings.BANNER_IOS_ID;
    ads->INTERSTITIAL_IOS_ID = settings.INTERSTITIAL_IOS_ID;
    ads->REWARD_IOS_ID = settings.REWARD_IOS_ID;
    ads->showGUI = settings.showGUI;
    ads->showBanner = settings.showBanner;
    // The values are matched by position, so their order must follow the fields of the pacing
    // rules: first level, minutes, wins, then the gap in seconds.
    ads->pacing.rules = {settings.interstitial.fromLevel, settings.interstitial.saveMinutes,
                         settings.interstitial.everyWins, settings.interstitial.gapSeconds};

    // Drawn in this order: the panel under the banner, the full-screen ad over both.
    BuildDeveloperPanel(*holder, *ads);
    BuildBanner(*holder, *provider, house.bannerHeight);
    BuildOverlay(*holder, *provider);
    return out;
}
