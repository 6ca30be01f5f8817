#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Display.h"
#include "engine/ui/Canvas.h"
#include "features/AchievementScreenObj.h"
#include "features/RewardedVideo.h"
#include "features/ShareAction.h"
#include "platform/AdsScript.h"
#include "platform/DeviceProfile.h"
#include "support/DumpItems.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "text/Texts.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

// Every screen and popup a player reaches, in each look on each device profile and in each language,
// read through `dump`: no two visible texts or buttons may overlap unless one lies inside the other's
// object (a label on its button, a letter on its tile), and no text may measure wider or taller than
// its own box. Faults are listed, one line each, with the state they were seen in.

namespace {

constexpr const char* kLanguages[] = {"en", "tr"};

// A shown object's box, with a hex tile's narrowed to its middle.
struct Box {
    std::string path, text;
    DumpRect rect;
};

bool Inside(const std::string& path, const std::string& parent) {
    return path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0 && path[parent.size()] == '/';
}

// A letter on a hex tile: its box is the hexagon's, whose corners reach past its neighbours' by design
// (a quarter of the width on each side); the letter is compared by the hexagon's middle.
bool OnHexTile(const DumpItem& i) {
    return i.path.find("/WordHexaObj/") != std::string::npos || i.path.find("/Title/Tile") != std::string::npos;
}

// What is drawn over the screens (a popup, the drawer, a notice, a tip, an ad and the question over
// it) is a layer of its own: its objects are compared with each other, not with what lies under it.
// The screens and the header they share are one layer.
std::string LayerOf(const std::string& path) {
    for (const char* over : {"/SettingsDrawer", "/AdCloseConfirm"}) {
        const std::size_t at = path.find(over);
        if (at != std::string::npos) return path.substr(0, at + std::string(over).size());
    }
    std::size_t end = path.find('/');
    for (int depth = path.starts_with("Canvas/Ads/") ? 2 : 1; depth > 0 && end != std::string::npos; --depth)
        end = path.find('/', end + 1);
    const std::string top = path.substr(0, end);
    static const std::set<std::string> screens{"Canvas/Background", "Canvas/HeaderSafeArea", "Canvas/Menu",
                                               "Canvas/Game", "Canvas/LevelsScreen", "Canvas/AchievementsScreen"};
    return screens.contains(top) ? std::string("the screen") : top;
}

// A badge is drawn over its button's corner on purpose.
bool Badge(const std::string& path) { return path.find("Badge") != std::string::npos; }

// The faults among the texts and buttons shown. Drop shadows (objects named ...Shadow) lie under
// their label on purpose and are left out of the overlaps.
std::string Faults(const std::vector<DumpItem>& items, const std::string& state) {
    std::vector<Box> shown;
    std::string out;
    const float e = 1.0f;  // edges that touch are not an overlap, and rounding is no spill
    for (const DumpItem& i : items) {
        const DumpRect& r = i.rect;
        if (!(i.interactable || !i.text.empty()) || r.w <= 0 || r.h <= 0) continue;
        if (!i.clipped && (i.textW > r.w + e || i.textH > r.h + e))
            out += state + ": " + i.path + " \"" + i.text + "\" measures " + std::to_string(int(i.textW)) + " x " +
                   std::to_string(int(i.textH)) + " in a box of " + std::to_string(int(r.w)) + " x " +
                   std::to_string(int(r.h)) + "\n";
        if (EndsWith(i.path, "Shadow")) continue;
        Box box{i.path, i.text, r};
        if (OnHexTile(i)) box.rect.x += r.w / 8, box.rect.w -= r.w / 4;
        shown.push_back(box);
    }
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            const Box &p = shown[a], &q = shown[b];
            if (Inside(p.path, q.path) || Inside(q.path, p.path) || p.path == q.path) continue;
            if (LayerOf(p.path) != LayerOf(q.path) || Badge(p.path) != Badge(q.path)) continue;
            const DumpRect &u = p.rect, &v = q.rect;
            const bool overlap = u.x + e < v.x + v.w && v.x + e < u.x + u.w && u.y + e < v.y + v.h && v.y + e < u.y + u.h;
            if (overlap) out += state + ": " + p.path + " \"" + p.text + "\" and " + q.path + " \"" + q.text + "\"\n";
        }
    return out;
}

class ScreenOverlap : public GameFixture,
                      public ::testing::WithParamInterface<std::tuple<const char*, ScreenLook, const char*>> {
protected:
    void TearDown() override {
        Texts::Choose("");
        GameFixture::TearDown();
    }
    // Compares what is shown now; `shows` is an object the state must have brought on screen, so a
    // step that silently failed to reach it does not pass as a screen with nothing wrong.
    void Check(const std::string& state, const std::string& shows) {
        const ScriptResult r = RunScript(*scene, *runner, "dump\n");
        ASSERT_EQ(r.status, 0) << state << ": " << r.err;
        const std::vector<DumpItem> items = ReadDump(r.out);
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const DumpItem& i) { return EndsWith(i.path, shows); }))
            << state << ": " << shows << " is not shown";
        faults += Faults(items, state);
        states.insert(state);
    }
    void Run(const std::string& state, const std::string& steps) {
        const ScriptResult r = RunScript(*scene, *runner, steps);
        ASSERT_EQ(r.status, 0) << state << ": " << r.err;
    }

    std::string faults;
    std::set<std::string> states;
};

TEST_P(ScreenOverlap, NoTwoTextsOrButtonsOverlapAndEveryTextFitsItsBox) {
    const char* device = std::get<0>(GetParam());
    const ScreenLook look = std::get<1>(GetParam());
    Texts::Choose(std::get<2>(GetParam()));
    std::string why;
    const auto profile = FindDeviceProfile(device, &why);
    ASSERT_TRUE(profile) << why;
    engine::Display::Pin(profile->Display());
    SaveLook(*store, look);
    GameManager& gm = Boot();
    for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());

    // A first start, as a new player meets it: the gift, the menu, the tips of the first level and of
    // each list the first time it opens.
    Seconds(0.5f);
    Check("the daily gift", "GiftPopup/Panel/Closed/Gift");
    Run("the opened gift", "tap Gift\nwait 0.7\n");
    Check("the opened gift", "GiftPopup/Panel/Opened/Claim");
    Run("the menu", "tap Claim\nwait 1.5\n");
    Check("the menu", "Menu/Play/Level");
    Run("the menu's drawer", "tap Settings\nwait 0.4\n");
    Check("the menu's drawer", "Menu/TopSafeArea/SettingsDrawer/SettingsButtons/LargeText");
    Run("the level list", "tap Levels\nwait 0.6\n");
    Check("the level list", "Tutorial/Content/TutorialTip/Text");
    Run("an open pack", "tap Pack1\nwait 0.6\n");
    Check("an open pack", "PackItem/Tray/Levels/Level1");
    Run("the achievements", "tap Back\nwait 0.6\ntap Achievements\nwait 0.6\n");
    Check("the achievements", "list_item/PLAYED/Claim");
    Run("the menu again", "tap Back\nwait 0.6\n");

    scene->FindObjectOfType<ShareAction>()->OnEventShare();
    Seconds(0.3f);
    Check("a notice", "Canvas/NoticeSafeArea/Notice/Text");
    PopUpFrameWork::PopupManager::Instance()->Show("rate");
    Seconds(0.5f);
    Check("the rate dialog", "RatePopup/Panel/RateNow");
    HideAllPopups();
    Seconds(0.5f);
    // Asked in a window only; headless the back key quits at once.
    PopUpFrameWork::PopupManager::Instance()->Show(ScreenObjFrameWork::ScreenObjManager::kQuitPopupId);
    Seconds(0.5f);
    Check("the question before quitting", "QuitPopup/Panel/Stay");
    HideAllPopups();
    Seconds(0.5f);

    Run("the game", "tap Play\nwait 2.5\n");
    Check("the game, its first tutorial line", "Tutorial/Content/TutorialHand");
    Run("a word found", "spell COW\nwait 1.5\n");
    Check("a word found, a booster's tip", "Tutorial/Content/TutorialTip/Text");
    Run("the game's drawer", "tap Settings\nwait 0.4\n");
    Check("the game's drawer", "Game/TopSafeArea/SettingsDrawer/SettingsButtons/HowToPlay");
    Run("the game again", "key back\nwait 0.4\n");

    // Free gold: a rewarded video, the question when it is closed early, and the reward earned.
    ASSERT_TRUE(VideoLoaded());
    Run("a rewarded video", "tap FreeGold\nwait 1\n");
    Check("a rewarded video", "AdOverlay/AdCard/AdCountdown");
    Run("closed early", "tap AdClose\nwait 0.4\n");
    Check("closing a rewarded video early", "AdCloseConfirm/Panel/AdKeepWatching");
    Run("watching on", "tap AdKeepWatching\nwait 0.4\n");
    Seconds(kVideoSeconds);
    Check("a rewarded video earned", "AdOverlay/AdCard/AdClose");
    EXPECT_TRUE(CloseAd(0));
    Seconds(0.5f);

    // Too little gold for a booster, a video ready: the notice offers it.
    gm.GetDataInGame().gold = 0;
    gm.GetDataInGame().boosterShuffle = 0;
    ASSERT_TRUE(VideoLoaded());
    Run("too little gold", "tap BoosterShuffle\nwait 0.3\n");
    Check("the offer of a video for gold", "Notice/NoticeAction");
    Seconds(4);

    scene->FindObjectOfType<AchievementScreenObj>()->SetAchievement(AchievementsType::PLAYED, 3);
    Seconds(0.5f);
    Check("an achievement's notice", "AchievementPopup/Card/Infor");
    Seconds(3.5f);

    gm.WinGame();
    Seconds(1.5f);
    CloseAd(0);  // an interstitial, where one is due
    Seconds(2);
    Check("the win popup", "WinPopup/Panel/Normal/Next");
    HideAllPopups();
    Seconds(0.5f);

    ShowInterstitial();
    Check("an interstitial", "AdOverlay/AdCard/AdCountdown");
    EXPECT_TRUE(CloseAd(6));

    gm.GetDataInGame().lastLevel = 6;
    Run("the menu with the daily challenge", "key back\nwait 0.6\n");
    Check("the menu with the daily challenge open", "Menu/Extras/DailySlot/DailyChallenge/State");
    StartDailyChallenge(gm);
    Check("the daily challenge", "Tutorial/Content/TutorialTip/Text");
    WinAndCloseAd(gm);
    Check("the daily challenge won", "WinPopup/Panel/Daily/Claim");

    EXPECT_EQ(states.size(), 23u);
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(EveryLook, ScreenOverlap,
                         ::testing::Combine(::testing::ValuesIn(kDeviceNames), ::testing::ValuesIn(kScreenLooks),
                                            ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                             return DeviceLookName(std::get<0>(info.param), std::get<1>(info.param)) + "_" +
                                    std::get<2>(info.param);
                         });

}  // namespace
