#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "save/AccessibilitySave.h"
#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaKeyboardSelection.h"
#include "board/WordHexaObj.h"
#include "economy/SpriteManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/ImageFile.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "economy/ArrowDirectionObj.h"
#include "economy/CurveMove.h"
#include "features/AccessibilitySettings.h"
#include "features/SettingPopup.h"
#include "board/ShowWordSelected.h"
#include "hints/WordHintTile.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "tools/PlayerScript.h"
#include "ui/MotionPreference.h"
#include "ui/Theme.h"

namespace {

// The authored scene on a fresh store, level 1 open for play.
class AccessibilityTest : public GameFixture {
protected:
    void Start() {
        gm = &Boot();
        CloseStartPopups();
        access = AccessibilitySettings::Instance();
        ASSERT_NE(access, nullptr);
        Frames(5);
    }
    void PlayLevel1() {
        gm->PlayGameSelectedLevel(1);
        board = gm->boardManager.get();
        ASSERT_TRUE(runner->RunUntil(
            [&] {
                WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
                return layer && layer->FinishAnimation && board->gameState == GameState::NONE;
            },
            600));
        Frames(2);
    }
    engine::EventSystem& Events() { return engine::EventSystem::Of(*scene); }
    void Type(const std::string& text) {
        for (const std::string& letter : engine::Utf8::Letters(text)) {
            Events().InjectTextInput(letter);
            Frames(1);
        }
    }
    void Key(engine::Key key, bool shift = false) {
        Events().InjectKeyDown(key, shift);
        Frames(1);
    }
    std::string Selected() const {
        std::string letters;
        for (const auto& t : board->wordHexaSelectedContainer) letters += t->GetWord();
        return letters;
    }
    std::string Banner() const { return gm->wordBanner->selectedWord->text; }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }

    GameManager* gm = nullptr;
    AccessibilitySettings* access = nullptr;
    WordHexaContainerManager* board = nullptr;
};

std::string PathOf(const engine::GameObject& g) { return PlayerScript::PathOf(g); }

// ---- keyboard play ----------------------------------------------------------------------------

// Level 1's board has two Cs; only the one beside an O spells COW. Typing keeps both paths, shows one,
// and moves the selection over when the next letter rules the shown one out.
TEST_F(AccessibilityTest, TypedLettersKeepEveryPathAndFindTheWordAsADragWould) {
    Start();
    PlayLevel1();
    auto* keys = scene->FindObjectOfType<WordHexaKeyboardSelection>();
    ASSERT_NE(keys, nullptr);

    Type("c");
    EXPECT_EQ(keys->paths().size(), 2u);
    EXPECT_EQ(Selected(), "C");
    Type("O");  // without case
    ASSERT_EQ(keys->paths().size(), 1u);
    EXPECT_EQ(Selected(), "CO");
    EXPECT_EQ(Banner(), "CO");
    const WordHexaObj* c = board->wordHexaSelectedContainer[0].get();
    const WordHexaObj* o = board->wordHexaSelectedContainer[1].get();
    EXPECT_TRUE(c->CanConnect(o));
    EXPECT_NE(c->arrowDirectionObj.get(), nullptr);  // the drag's arrow between them

    engine::AudioSystem::ClearPlayed();
    Type("w");
    // Accepted on its last letter and saved before anything moves, as on a drag.
    EXPECT_NE(store->GetString("LevelData_1").find(R"("word":"COW","hintShow":0,"wordHint":"Farm animal that says moo","completed":true)"),
              std::string::npos);
    EXPECT_TRUE(board->wordHexaSelectedContainer.empty());
    EXPECT_TRUE(keys->typed().empty());
    Seconds(1.5f);
    bool correct = false;
    for (const auto& p : engine::AudioSystem::played()) correct |= p.clip.find("word_correct") != std::string::npos;
    EXPECT_TRUE(correct);
    const ScriptResult r = Run("expect text HintPanel \"C O W\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(AccessibilityTest, BackspaceTakesLettersBackAndAWrongLetterShakesTheBannerAndEndsTheSelection) {
    Start();
    PlayLevel1();
    Type("pi");
    EXPECT_EQ(Selected(), "PI");
    Key(engine::Key::Backspace);
    EXPECT_EQ(Selected(), "P");
    EXPECT_EQ(Banner(), "P");
    EXPECT_TRUE(board->wordHexaSelectedContainer[0]->arrowDirectionObj.get() == nullptr);
    Key(engine::Key::Backspace);
    EXPECT_EQ(Selected(), "");
    Key(engine::Key::Backspace);  // nothing left: nothing happens
    EXPECT_EQ(Selected(), "");

    Type("pi");
    WordHexaObj* p = board->wordHexaSelectedContainer[0].get();
    engine::AudioSystem::ClearPlayed();
    Type("x");  // no X beside that I, nor anywhere on the board
    ShowWordSelected* banner = gm->wordBanner.get();
    EXPECT_TRUE(board->wordHexaSelectedContainer.empty());
    EXPECT_TRUE(gm->wordsHexaSelected.empty());
    EXPECT_EQ(Banner(), "PIX");
    EXPECT_TRUE(banner->IsShaking());
    EXPECT_EQ(p->GetWordHexaImage()->sprite, SpriteManager::Instance()->GetBlock(false));
    ASSERT_FALSE(engine::AudioSystem::played().empty());
    EXPECT_NE(engine::AudioSystem::played().back().clip.find("word_wrong"), std::string::npos);
    Frames(6);
    EXPECT_NE(banner->rectTransform().anchoredPosition.x, 0.0f);  // it swings
    Seconds(ShowWordSelected::kShakeDuration + 0.2f);
    EXPECT_FALSE(banner->IsShaking());
    EXPECT_EQ(banner->rectTransform().anchoredPosition.x, 0.0f);
    EXPECT_LT(banner->canvasGroup->alpha, 0.01f);

    // A new letter after a wrong one starts a new word; Enter ends one as a release does.
    Type("d");
    EXPECT_EQ(Selected(), "D");
    EXPECT_EQ(banner->canvasGroup->alpha > 0, true);
    Key(engine::Key::Enter);
    EXPECT_EQ(Selected(), "");
}

TEST_F(AccessibilityTest, KeysReachTheBoardOnlyWhereATapWould) {
    Start();
    Type("c");  // the menu: no board
    gm->PlayGameSelectedLevel(1);
    Type("c");  // the level is still being laid out: no layer yet
    PlayLevel1();
    Events().InjectPointerDown(Events().ScreenCenterOf(board->rectTransform()));
    Frames(1);
    const std::string byFinger = Selected();
    Type("z");  // a finger on the board owns the selection
    EXPECT_EQ(Selected(), byFinger);
    Events().InjectPointerUp(Events().ScreenCenterOf(board->rectTransform()));
    Frames(1);
    PopUpFrameWork::PopupManager::Instance()->Show("rate");  // its shade covers the board
    Frames(2);
    Type("c");
    EXPECT_EQ(Selected(), "");
}

TEST(WordHexaKeyboardSelection, LettersMatchWithoutCaseAndTheIsFollowTheLevel) {
    struct Case {
        char32_t typed;
        const char* tile;
        bool turkish;
        bool same;
    };
    const std::vector<Case> cases = {
        {'a', "A", false, true},     {'A', "A", false, true},      {'b', "A", false, false},
        {'i', "I", false, true},     {U'ı', "I", false, true},     {U'İ', "I", false, true},
        {'i', "İ", true, true},      {'i', "I", true, false},      {U'ı', "I", true, true},
        {U'ı', "İ", true, false},    {'I', "I", true, true},       {U'ş', "Ş", true, true},
        {U'ö', "Ö", false, true},    {'a', "AB", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + (c.turkish ? " turkish" : ""));
        EXPECT_EQ(WordHexaKeyboardSelection::SameLetter(c.typed, c.tile, c.turkish), c.same);
    }
}

// ---- focus ------------------------------------------------------------------------------------

TEST_F(AccessibilityTest, TabAndTheArrowsWalkTheButtonsATapCouldReachAndEnterPressesOne) {
    Start();
    EXPECT_EQ(Events().focused(), nullptr);
    auto names = [&] {
        std::vector<std::string> out;
        for (engine::GameObject* g : Events().FocusableObjects())
            if (g->name != "AdBanner") out.push_back(g->name);  // the banner comes as its ad loads
        return out;
    };
    // The closed drawer's buttons are masked away: only the gear, free gold, play, the daily challenge
    // and achievements.
    EXPECT_EQ(names(), (std::vector<std::string>{"Settings", "FreeGold", "Play", "DailyChallenge", "Achievements"}));
    Key(engine::Key::Tab);
    EXPECT_EQ(Events().focused()->name, "Settings");
    Key(engine::Key::Tab, true);  // backwards, round the end
    EXPECT_EQ(Events().focused()->name, "Achievements");
    Key(engine::Key::Up);
    EXPECT_EQ(Events().focused()->name, "Play");
    Key(engine::Key::Up);
    EXPECT_EQ(Events().focused()->name, "FreeGold");
    Key(engine::Key::Left);
    EXPECT_EQ(Events().focused()->name, "Settings");
    Key(engine::Key::Enter);  // opens the drawer
    Seconds(0.4f);
    EXPECT_TRUE(SettingPopup::Instance()->isOpenSetting);
    // Top to bottom; the open drawer's labels cover the play button.
    std::vector<std::string> reading{"Settings", "FreeGold", "Music", "Sound", "Levels", "Rate", "Share", "HowToPlay",
                                     "HighContrast", "ReducedMotion", "Achievements", "LargeText"};
#ifdef __EMSCRIPTEN__
    reading.insert(reading.end(), {"ExportSave", "ImportSave"});  // a browser's drawer ends with the save file
#endif
    EXPECT_EQ(names(), reading);
    Key(engine::Key::Down);
    EXPECT_EQ(Events().focused()->name, "Music");
    Key(engine::Key::Space);
    EXPECT_TRUE(gm->GetDataInGame().muteMusic);

    // The ring sits around the focused button and goes when a tap drops the focus.
    engine::GameObject* ring = scene->Find("Canvas/FocusRing/Frame");
    ASSERT_NE(ring, nullptr);
    Frames(1);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(PlayerScript(*scene, {}, std::cout, std::cerr).FindVisible("FocusRing/Frame").size(), 1u);
    Events().InjectPointerDown({540, 1800});
    Events().InjectPointerUp({540, 1800});
    Frames(2);
    EXPECT_EQ(Events().focused(), nullptr);
    EXPECT_FALSE(ring->activeSelf());
}

TEST_F(AccessibilityTest, APopupKeepsTheFocusOnItsOwnButtons) {
    Start();
    PopUpFrameWork::PopupManager::Instance()->Show("rate");
    Seconds(0.4f);
    std::vector<std::string> names;
    for (engine::GameObject* g : Events().FocusableObjects())
        if (g->name != "AdBanner") names.push_back(g->name);  // the banner comes as its ad loads
    EXPECT_EQ(names, (std::vector<std::string>{"RateNow", "Later", "Never"}));
    Key(engine::Key::Tab);
    Key(engine::Key::Tab);
    Key(engine::Key::Enter);  // Later
    Seconds(0.4f);
    EXPECT_EQ(LastPopup(), "");
}

// ---- settings ---------------------------------------------------------------------------------

TEST_F(AccessibilityTest, TheSwitchesAreSavedUnderTheirOwnKeyAppliedAtOnceAndKeptOverARestart) {
    Start();
    const std::string profile = store->GetString("Data");
    engine::Text* header = gm->textInfors[0].get();
    const engine::Color authored = header->color;
    const float authoredSize = header->fontSize;

    const ScriptResult r = Run("tap Settings\nwait 0.4\ntap HighContrast\ntap LargeText\ntap ReducedMotion\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(store->GetString(AccessibilitySave::kKey),
              R"({"highContrast":true,"reducedMotion":true,"largeText":true})");
    EXPECT_EQ(store->GetString("Data"), profile);  // the profile keeps its exact format
    EXPECT_TRUE(MotionPreference::Reduced());
    EXPECT_EQ(header->fontSize, authoredSize * AccessibilitySettings::kLargeTextScale);
    auto* background = scene->Find("Canvas/Background")->GetComponent<engine::Image>();
    EXPECT_EQ(background->sprite->path, "art/background_hc.png");
    EXPECT_EQ(access->highContrastIcons[0]->sprite, access->highContrastSprites[1]);

    NewScene();
    Start();
    EXPECT_TRUE(access->data.highContrast && access->data.reducedMotion && access->data.largeText);
    EXPECT_EQ(scene->Find("Canvas/Background")->GetComponent<engine::Image>()->sprite->path, "art/background_hc.png");

    ASSERT_EQ(Run("tap Settings\nwait 0.4\ntap HighContrast\ntap LargeText\n").status, 0);
    EXPECT_EQ(gm->textInfors[0]->color, authored);
    EXPECT_EQ(gm->textInfors[0]->fontSize, authoredSize);
    EXPECT_EQ(scene->Find("Canvas/Background")->GetComponent<engine::Image>()->sprite->path, "art/background.png");
}

TEST_F(AccessibilityTest, AnUnreadableStoredChoiceStartsOffAndSaysSo) {
    store->SetString(AccessibilitySave::kKey, "{not json");
    AllowLog("[AccessibilitySettings] The stored settings cannot be read");
    Start();
    EXPECT_FALSE(access->data.highContrast || access->data.reducedMotion || access->data.largeText);
    store->SetString(AccessibilitySave::kKey, R"({"largeText":true})");  // an older save, one member
    access->Load();
    EXPECT_TRUE(access->data.largeText);
    EXPECT_FALSE(access->data.highContrast);
}

// ---- high contrast ----------------------------------------------------------------------------

// Every label of the scene (the menu, the game screen with its tiles, hint letters and clues, the
// drawer, the rate dialog, the notice) is read against what it is drawn on.
TEST_F(AccessibilityTest, EveryTextMeetsFourAndAHalfToOneInHighContrast) {
    Start();
    PlayLevel1();
    Type("co");  // selected tiles too
    PopUpFrameWork::PopupManager::Instance()->Show("rate");
    Seconds(0.4f);

    for (const Theme* theme : {&Theme::Authored(), &Theme::HighContrast()}) {
        for (const Theme::Surface& s : theme->surfaces) {
            const double ratio = Theme::ContrastRatio(s.ink, s.ground);
            std::printf("%-14s %-18s %5.2f:1\n", theme->name.c_str(), s.art.c_str(), ratio);
            if (theme == &Theme::HighContrast()) {
                EXPECT_GE(ratio, 4.5) << s.art;
            }
        }
        for (auto [ink, ground] : {std::pair{theme->tileInk, "hex_tile_normal"}, {theme->tileSelectedInk, "hex_tile_selected"}}) {
            const double ratio = Theme::ContrastRatio(ink, theme->SurfaceOf(ground)->ground);
            if (theme == &Theme::HighContrast()) {
                EXPECT_GE(ratio, 4.5) << ground;
            }
        }
    }

    access->SetHighContrast(true);
    Frames(1);
    const Theme& hc = Theme::HighContrast();
    std::vector<engine::Text*> labels;
    scene->root().GetComponentsInChildren(labels, true);
    int read = 0;
    for (engine::Text* text : labels) {
        if (text->text.empty() || text->gameObject().name == "WordFull") continue;  // WordFull is never drawn
        const std::string path = PathOf(text->gameObject());
        if (path.starts_with("Canvas/Ads/AdsDeveloperPanel/")) continue;  // a developer's tool, off for players
        std::string art;
        const Theme::Surface* surface = hc.SurfaceUnder(*text, &art);
        ASSERT_NE(surface, nullptr) << path << " is drawn on '" << art << "', which the theme does not know";
        if (path.ends_with("Shadow")) {
            EXPECT_EQ(text->color.a, 0.0f) << path;
            continue;
        }
        EXPECT_EQ(text->color.a, 1.0f) << path;
        EXPECT_GE(Theme::ContrastRatio(text->color, surface->ground), 4.5) << path << " on " << art;
        ++read;
    }
    EXPECT_GT(read, 60);  // tiles, hint letters, clues, header, buttons, dialog
}

// The theme's grounds are what its art really draws: sampled in the middle of each picture.
TEST_F(AccessibilityTest, TheHighContrastArtIsDrawnInTheThemesOwnGrounds) {
    for (const Theme::Surface& s : Theme::HighContrast().surfaces) {
        const auto png = engine::ImageFile::Load(engine::Resources::Root() / ("art/" + s.art + "_hc.png"));
        ASSERT_TRUE(png) << s.art;
        // The commonest colour around the middle (a pattern may cross the very centre).
        std::map<std::uint32_t, int> seen;
        for (int y = png->height / 2 - 6; y <= png->height / 2 + 6; ++y)
            for (int x = png->width / 2 - 6; x <= png->width / 2 + 6; ++x)
                ++seen[(png->At(x, y, 0) << 16) | (png->At(x, y, 1) << 8) | png->At(x, y, 2)];
        const std::uint32_t rgb = std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) {
                                      return a.second < b.second;
                                  })->first;
        const engine::Color drawn = engine::Color::FromRgba8(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                                             static_cast<int>(rgb & 0xFF));
        EXPECT_LT(std::fabs(drawn.r - s.ground.r) + std::fabs(drawn.g - s.ground.g) + std::fabs(drawn.b - s.ground.b),
                  0.05f)
            << s.art;
    }
}

// Selected and found differ by shape in both themes: the selected tile carries an inner outline
// (dark pixels inside the face where the plain tile has none), an empty slot a dashed one.
TEST_F(AccessibilityTest, SelectionIsToldByAnOutlineNotByColourAlone) {
    for (const char* suffix : {"", "_hc"}) {
        SCOPED_TRACE(suffix);
        auto dark = [&](const std::string& name) {
            const auto png = engine::ImageFile::Load(engine::Resources::Root() / ("art/" + name + suffix + ".png"));
            long n = 0;
            // A band across the top of the face, inside the outer rim.
            for (int y = png->height * 9 / 100; y < png->height * 15 / 100; ++y)
                for (int x = png->width * 3 / 10; x < png->width * 7 / 10; ++x) {
                    const engine::Color c =
                        engine::Color::FromRgba8(static_cast<int>(png->At(x, y, 0)), static_cast<int>(png->At(x, y, 1)), static_cast<int>(png->At(x, y, 2)));
                    n += Theme::RelativeLuminance(c) < 0.15;
                }
            return n;
        };
        EXPECT_EQ(dark("hex_tile_normal"), 0);
        EXPECT_GT(dark("hex_tile_selected"), 50);
    }
}

// ---- larger text ------------------------------------------------------------------------------

TEST_F(AccessibilityTest, LargerTextIsAQuarterLargerAndStillFits) {
    Start();
    PlayLevel1();
    Type("co");
    PopUpFrameWork::PopupManager::Instance()->Show("rate");
    Seconds(0.4f);
    std::vector<engine::Text*> labels;
    scene->root().GetComponentsInChildren(labels, true);
    std::map<engine::Text*, int> before;
    for (engine::Text* t : labels) before[t] = t->layout().fontSize;

    access->SetLargeText(true);
    Frames(2);
    int grown = 0;
    for (engine::Text* t : labels) {
        if (t->text.empty() || t->gameObject().name == "WordFull" || !t->gameObject().activeInHierarchy()) continue;
        std::string art;
        Theme::Authored().SurfaceUnder(*t, &art);
        const bool tileLetter = art == "hex_tile_normal" || art == "hex_tile_selected" || art == "hint_slot_filled";
        const std::string path = PathOf(t->gameObject());
        if (tileLetter) {
            EXPECT_EQ(t->layout().fontSize, before[t]) << path;  // sized to their tiles already
            continue;
        }
        EXPECT_GE(t->layout().fontSize, std::floor(before[t] * 1.25f) - 1) << path << " was " << before[t];
        EXPECT_TRUE(t->layout().fits) << path;
        ++grown;
    }
    EXPECT_GT(grown, 15);
}

// ---- reduced motion ---------------------------------------------------------------------------

// From the letter that completes a word to its letters standing in the hint slots, in game time.
TEST_F(AccessibilityTest, WithReducedMotionAFoundWordFillsItsSlotsWithinAFewTenthsOfASecond) {
    Start();
    PlayLevel1();
    for (const char* word : {"COW", "PIG"}) {
        const bool reduced = std::string(word) == "PIG";
        SCOPED_TRACE(word);
        access->SetReducedMotion(reduced);
        WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
        std::vector<WordHintTile*> slots;
        for (const auto& t : layer->wordHexasLayer.at(word)) slots.push_back(t->Target.get());
        ASSERT_EQ(slots.size(), 3u);
        const std::string letters = engine::Utf8::ToUpper(word);
        Type(letters.substr(0, 2));
        Events().InjectTextInput(letters.substr(2));
        int frames = 0;
        auto filled = [&] {
            for (WordHintTile* s : slots)
                if (!s->Show() || engine::CanvasGroup::EffectiveAlpha(*s->completedObj) < 0.999f) return false;
            return true;
        };
        while (!filled() && frames < 600) {
            Frames(1);
            ++frames;
        }
        const float seconds = static_cast<float>(frames) * engine::HeadlessRunner::kFrameTime;
        if (reduced) {
            EXPECT_LE(seconds, 0.3f);
            // The tiles faded out where they stood: no flight towards the panel.
            for (const auto& t : layer->wordHexasLayer.at(word)) {
                EXPECT_FALSE(t->gameObject().activeSelf());
                EXPECT_FALSE(t->wordHexaMoveEffect->isUpdate);
            }
        } else {
            EXPECT_GT(seconds, 0.3f);  // the flight
        }
        Seconds(1.5f);
    }
}

TEST_F(AccessibilityTest, WithReducedMotionTransitionsAndPopupsAreShortFades) {
    Start();
    access->SetReducedMotion(true);
    auto* popup = PopUpFrameWork::PopupManager::Instance()->GetPopupById("rate");
    PopUpFrameWork::PopupManager::Instance()->Show("rate");
    Frames(1);
    EXPECT_EQ(popup->animContainer->localScale.x, 1.0f);  // no zoom
    Seconds(MotionPreference::kLongestCalmFade);
    EXPECT_GE(engine::CanvasGroup::EffectiveAlpha(popup->gameObject()), 0.999f);
    HideAllPopups();
    Seconds(0.3f);

    gm->PlayGameSelectedLevel(1);
    auto* game = ScreenObjFrameWork::ScreenObjManager::Instance()->FindScreen("game");
    Seconds(MotionPreference::kLongestCalmFade + 0.02f);
    EXPECT_GE(game->CG()->alpha, 0.999f);

    // The drawer fades in where it opens: it never passes through the positions between.
    SettingPopup* settings = SettingPopup::Instance();
    settings->OnEventSettingClicked();
    Frames(1);
    EXPECT_EQ(settings->buttonsSettingContainer[1]->anchoredPosition.y, settings->positionShow);
    EXPECT_EQ(settings->settingIcons[1]->localEulerAngles.z, 0.0f);
}

}  // namespace
