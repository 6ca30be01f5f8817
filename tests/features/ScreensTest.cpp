/*
 * Checks the screens around play: the menu's play button, the settings drawer and its buttons, and
 * what the header and the board show as the player moves between screens. Most tests begin with
 * Start, which boots the game, closes the start popups and looks up the settings object. They then
 * call its click handlers directly or run a script of taps, and let game time pass before looking
 * at the result. One settings object serves the button sets of both the menu and the game screen,
 * so drawer and mute checks go over every set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "economy/SoundManager.h"
#include "engine/backend/Clipboard.h"
#include "engine/backend/UrlOpener.h"
#include "engine/ui/Image.h"
#include "features/MenuScreenObj.h"
#include "features/SettingPopup.h"
#include "features/ShareAction.h"
#include "platform/ShareSheet.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"

using ScreenObjFrameWork::ScreenObjManager;

namespace {

// The authored scene: menu, game screen and the settings drawer on each.
class ScreensTest : public GameFixture {
protected:
    void Start() {
        gm = &Boot();
        CloseStartPopups();
        settings = SettingPopup::Instance();
        ASSERT_NE(settings, nullptr);
        ASSERT_EQ(settings->settingIcons.size(), 2u);
        Frames(2);
    }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }
    // Texts of the labels that are switched on, in order. Hidden labels are left out, so old text
    // in them cannot upset a comparison.
    std::vector<std::string> Header() const {
        std::vector<std::string> shown;
        for (const auto& label : gm->textInfors)
            if (label && label->gameObject().activeSelf()) shown.push_back(label->text);
        return shown;
    }
    // The comparison is exact, so a set that is still sliding does not count as arrived.
    bool SetsAt(float y) const {
        for (const auto& set : settings->buttonsSettingContainer)
            if (set->anchoredPosition.y != y) return false;
        return true;
    }
    // Until the current layer is open for play.
    bool BoardReady() {
        auto* board = gm->boardManager.get();
        return runner->RunUntil(
            [&] {
                // Fetched anew at each check, because the current layer is null between a reset of
                // the board and the next set-up.
                WordHexaContainer* layer = board->GetCurrentWordHexaLayer();
                return gm->Play && layer && layer->FinishAnimation && board->gameState == GameState::NONE;
            },
            600);
    }
    GameManager* gm = nullptr;
    SettingPopup* settings = nullptr;
};

TEST_F(ScreensTest, TheGameOpensOnTheMenuWhosePlayButtonNamesTheNextLevel) {
    // Start is not used here, so the menu is checked as Boot leaves it.
    gm = &Boot();
    EXPECT_EQ(CurrentScreen(), "menu");
    auto* menu = scene->FindObjectOfType<MenuScreenObj>();
    EXPECT_EQ(menu->playLevelText->text, "Level 1");
    EXPECT_FALSE(menu->notifAchievementObj->activeSelf());
    // The label names the level in lastLevel but stops at the last one: 201 is past the end of the
    // catalogue and still gives "Level 200". Each round goes into the game and back so that the
    // menu shows anew with the changed value.
    for (auto [last, label] : {std::pair{3, "Level 3"}, std::pair{201, "Level 200"}}) {
        gm->GetDataInGame().lastLevel = last;
        gm->PlayGameLastLevel();
        ScreenObjManager::Instance()->Show("menu");
        EXPECT_EQ(menu->playLevelText->text, label);
    }
}

// Each press of the gear is one whole turn, also the second and later ones.
TEST_F(ScreensTest, TheGearTurnsAFullCircleAtEveryPress) {
    Start();
    engine::RectTransform* gear = settings->settingIcons[0].get();
    settings->OnEventSettingClicked();
    Seconds(0.3f);
    EXPECT_TRUE(settings->isOpenSetting);
    EXPECT_TRUE(SetsAt(settings->positionShow));
    // The second turn is measured from this angle, since the first may leave the gear at a full
    // turn rather than at zero.
    const float after = gear->localEulerAngles.z;
    EXPECT_NEAR(std::fmod(after, 360.0f), 0.0f, 0.01f);
    settings->OnEventSettingClicked();
    Seconds(0.1f);
    // After 0.1 s the gear should be about half way round, with 20 degrees of slack for frame
    // timing. Adding 720 keeps the value positive in either direction: a difference of -180
    // becomes 540, whose remainder is 180. A gear that stood still at the second press would give
    // 0 and fail.
    EXPECT_NEAR(std::fmod(gear->localEulerAngles.z - after + 720.0f, 360.0f), 180.0f, 20.0f);
    Seconds(0.2f);
    EXPECT_FALSE(settings->isOpenSetting);
    EXPECT_TRUE(SetsAt(settings->positionHide));
}

TEST_F(ScreensTest, MutingOnTheGameScreenShowsOnEverySetAndIsSaved) {
    Start();
    gm->PlayGameLastLevel();
    auto* sounds = SoundManager::Instance();
    // Index 0 holds the muted picture and index 1 the one for sound playing.
    const auto musicOff = settings->musicSprites[0], soundOff = settings->soundSprites[0];
    // Both handlers toggle: this press mutes, and a second press of the music button further down
    // brings the music back while the sound stays off.
    settings->OnEventMusic();
    settings->OnEventSound();
    for (const auto& icon : settings->musicIcons) EXPECT_EQ(icon->sprite, musicOff);
    for (const auto& icon : settings->soundIcons) EXPECT_EQ(icon->sprite, soundOff);
    EXPECT_TRUE(sounds->musicSource->mute);
    EXPECT_TRUE(sounds->soundSource->mute);
    // Read back from the stored text rather than from the running game, which proves that the
    // press itself saved the setting.
    DataInGame saved;
    ASSERT_TRUE(engine::FromJsonText(engine::Prefs::GetString("Data"), saved));
    EXPECT_TRUE(saved.muteMusic);
    EXPECT_TRUE(saved.muteSound);

    // Back on the menu the menu's own set shows the same.
    settings->OnEventMusic();
    ScreenObjManager::Instance()->Show("menu");
    Seconds(0.1f);
    EXPECT_EQ(settings->musicIcons[0]->sprite, settings->musicSprites[1]);
    EXPECT_EQ(settings->soundIcons[0]->sprite, soundOff);
    EXPECT_FALSE(sounds->musicSource->mute);
}

TEST_F(ScreensTest, TheDrawerIsClosedAgainWheneverAScreenShows) {
    Start();
    // Opened on the menu, still sliding when play starts: closed at once on the game screen.
    settings->OnEventSettingClicked();
    Seconds(0.05f);
    gm->PlayGameLastLevel();
    EXPECT_FALSE(settings->isOpenSetting);
    EXPECT_TRUE(SetsAt(settings->positionHide));
    // Time enough for the interrupted slide to have finished. If it were still running, it would
    // pull the drawer open again after the close.
    Seconds(0.3f);
    EXPECT_TRUE(SetsAt(settings->positionHide));

    // Opened on the game screen: closed 0.02 s after the menu shows.
    settings->OnEventSettingClicked();
    Seconds(0.3f);
    ScreenObjManager::Instance()->Show("menu");
    EXPECT_TRUE(settings->isOpenSetting);
    Seconds(0.05f);
    EXPECT_FALSE(settings->isOpenSetting);
    EXPECT_TRUE(SetsAt(settings->positionHide));
}

// The header says "levels" only when the level list is actually shown.
TEST_F(ScreensTest, TheLevelListButtonSetsTheHeaderOnlyWhenTheListShows) {
    // Asking for the removed screen logs these messages, so they are allowed before the button is
    // pressed.
    AllowLog("with the id levels");
    AllowLog("with the given screenId: levels");
    Start();
    // With the list taken out of the manager, the request for it fails and the game screen stays
    // up with its header unchanged.
    std::erase_if(ScreenObjManager::Instance()->screens, [](const auto& s) { return s && s->id == "levels"; });
    gm->PlayGameLastLevel();
    settings->OnEventChapter();
    EXPECT_EQ(CurrentScreen(), "game");
    EXPECT_EQ(Header(), (std::vector<std::string>{"Level 1", "On the Farm"}));
    EXPECT_TRUE(engine::Log::Contains("No Screen exists with the id levels", engine::LogLevel::Error));

    // The new scene has the level list again. Start must run once more, because `gm` and
    // `settings` still point into the old scene.
    NewScene();
    Start();
    settings->OnEventChapter();  // from the menu, whose hide leaves the header alone
    EXPECT_EQ(CurrentScreen(), "levels");
    EXPECT_EQ(Header(), (std::vector<std::string>{"Levels"}));  // the list's own header
}

// game > settings > level list > back: the game screen's hide reset the board, so coming back sets
// the level up again, with its found words left out.
TEST_F(ScreensTest, BackFromTheLevelListFindsTheLevelSetUpAgain) {
    Start();
    // Leaves the level half done, with COW found, so that there is progress to carry across the
    // reset.
    const ScriptResult played = Run("tap Play\nwait 2.5\nspell COW\nwait 1\n");
    ASSERT_EQ(played.status, 0) << played.err;
    settings->OnEventChapter();
    Seconds(0.5f);
    EXPECT_EQ(gm->boardManager.get()->GetCurrentWordHexaLayer(), nullptr);  // the hide's reset

    const ScriptResult back = Run("key back\nwait 0.5\nexpect screen game\n");
    ASSERT_EQ(back.status, 0) << back.err;
    // The layer is read right after this, so the board must be set up first.
    ASSERT_TRUE(BoardReady());
    EXPECT_EQ(Header().at(0), "Level 1");
    WordHexaContainer* layer = gm->boardManager.get()->GetCurrentWordHexaLayer();
    EXPECT_EQ(layer->wordHexasLayer.count("COW"), 0u);  // found before: not on the board again
    EXPECT_NE(layer->wordHexasLayer.count("PIG"), 0u);
    // Both words in the panel show that the earlier find was kept, not merely left off the board.
    const ScriptResult again = Run("spell PIG\nwait 2\nexpect text HintPanel \"C O W P I G\"\n");
    EXPECT_EQ(again.status, 0) << again.err;
}

TEST_F(ScreensTest, RateOpensTheStorePageAndShareCopiesTheMessageWithANotice) {
    Start();
    // The list of opened addresses is shared, so it is emptied first to make the count of one mean
    // this press.
    engine::UrlOpener::ClearOpened();
    settings->OnEventRate();
    ASSERT_EQ(engine::UrlOpener::opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::opened()[0], settings->rateLink);

    auto* share = settings->gameObject().GetComponent<ShareAction>();
    // With an empty link the message check below would pass without showing that a link is added.
    ASSERT_FALSE(share->storeLink.empty());
    share->OnEventShare();
    EXPECT_EQ(engine::Clipboard::GetText(),
              std::string("I played Velmora and loved it. Get it too and grow your word power.  ") +
                  share->storeLink);
    Seconds(0.3f);
    EXPECT_EQ(Run("expect text Notice \"Copied to the clipboard\"\n").status, 0);
    // The notice has to switch itself off; nothing here closes it.
    Seconds(2.5f);
    EXPECT_FALSE(share->notice->gameObject().activeSelf());

    // Reports that sharing is not supported, so the share must end at that check, before Share is
    // called.
    struct NoSheet : ShareSheet {
        bool IsSupported() const override { return false; }
        std::string Share(const ShareRequest&) override { return "shared"; }
    };
    ShareSheet::Set(std::make_unique<NoSheet>());
    // The clipboard still holds the message from the first share. Other text is put there so that
    // a second copy would be noticed.
    engine::Clipboard::SetText("before");
    share->OnEventShare();
    // The sheet is set for the whole program, so it is removed at once to keep it from reaching
    // later tests.
    ShareSheet::Set(nullptr);
    EXPECT_TRUE(engine::Log::Contains("Share not supported"));
    EXPECT_EQ(engine::Clipboard::GetText(), "before");
}

}  // namespace
