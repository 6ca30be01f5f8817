#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "features/AchievementScreenObj.h"
#include "game/GameManager.h"
#include "platform/AdsScript.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "tools/PlayerScript.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "support/BuildPaths.h"

namespace {

// The names the README's "Names to tap and read" table gives: every backticked name of its first
// column and every backticked path anywhere in a row; of a range ("`Pack1` ... `Pack20`") the first.
std::set<std::string> ReadmeNames() {
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_ASSETS).parent_path() / "README.md");
    const std::string readme(std::istreambuf_iterator<char>(in), {});
    const std::size_t start = readme.find("### Names to tap and read");
    const std::size_t end = readme.find("\n## ", start);
    EXPECT_NE(start, std::string::npos);
    std::set<std::string> names;
    std::istringstream table(readme.substr(start, end - start));
    const std::regex token("`([A-Za-z0-9_/]+)`");
    const std::regex rangeEnd("\\.\\.\\. `[A-Za-z0-9_]+`");
    for (std::string row; std::getline(table, row);) {
        if (row.rfind("| `", 0) != 0) continue;
#ifndef __EMSCRIPTEN__
        if (row.find("in a browser only") != std::string::npos) continue;  // not in this build
#endif
        row = std::regex_replace(row, rangeEnd, "");
        const std::size_t firstCell = row.find('|', 1);
        for (std::sregex_iterator it(row.begin(), row.end(), token), stop; it != stop; ++it) {
            const std::string name = (*it)[1];
            const bool inFirst = static_cast<std::size_t>(it->position()) < firstCell;
            if (inFirst || name.find('/') != std::string::npos) names.insert(name);
        }
    }
    return names;
}

// A player's journey that meets every name the README lists, each where it says, and taps it.
class ReadmeNamesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    void Run(const std::string& text) {
        const ScriptResult r = RunScript(*scene, *runner, text);
        ASSERT_EQ(r.status, 0) << text << "\n" << r.err;
    }
    // Each name is one visible object here; those in `taps` are then tapped, in order.
    void Meet(const std::vector<std::string>& names, const std::vector<std::string>& taps = {}) {
        PlayerScript finder(*scene, {}, std::cout, std::cerr);
        for (const std::string& name : names) {
            EXPECT_EQ(finder.FindVisible(name).size(), 1u) << name;
            met.insert(name);
        }
        for (const std::string& name : taps) {
            Run("tap " + name + "\n");
            met.insert(name);
        }
    }
    // Rows of a scrolling list: there, active, wherever the list stands.
    void MeetRows(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            std::vector<engine::RectTransform*> all;
            scene->root().GetComponentsInChildren(all, true);
            int found = 0;
            for (engine::RectTransform* r : all) found += r->gameObject().name == name ? 1 : 0;
            EXPECT_GE(found, 1) << name;
            met.insert(name);
        }
    }
    std::set<std::string> met;
};

TEST_F(ReadmeNamesTest, EveryListedNameResolvesWhereTheReadmeSaysAndTakesItsTap) {
    AllowLog("HandleFailedToReceiveAd");
    // The first start's gift.
    Run("wait 0.4\n");
    Meet({}, {"Gift"});
    Run("wait 0.7\n");
    Meet({"Opened/Double", "Double", "Opened/Claim"}, {"Claim"});
    Run("wait 1\n");
    // The menu and its drawer.
    Meet({"Play/Level", "GoldText", "AdBanner", "Menu/TopSafeArea/Settings"}, {"DailyChallenge"});
    Meet({"Notice"});
    Meet({}, {"Settings"});
    Run("wait 0.4\n");
    Meet({"HowToPlay"}, {"Music", "Music", "Sound", "Sound", "HighContrast", "HighContrast", "ReducedMotion",
                         "ReducedMotion", "LargeText", "LargeText", "Share", "Rate"});
#ifdef __EMSCRIPTEN__
    Meet({"ExportSave", "ImportSave"});  // a browser's drawer ends with the save file
#endif
    Run("key Tab\n");
    Meet({"FocusRing/Frame"});
    // The level list.
    Meet({}, {"Levels"});
    Run("wait 0.5\n");
    Meet({"Pack1/Name"}, {"Pack1"});
    Run("wait 0.5\n");
    Meet({"Level1"}, {"LevelsScreen/Back"});
    Run("wait 0.5\n");
    // The achievements, a tier claimed until the kind's last is done.
    Meet({}, {"Achievements"});
    Run("wait 0.5\n");
    MeetRows({"PLAYED", "WIN_GAME", "WIN_DAILY_GAME", "EARN_COIN", "USE_HINT_ONE_LETTER", "USE_HINT_FULL_LETTER",
              "USE_SHUFFLE", "BUY_HINT_ONE_LETTER"});
    // The list makes its last rows as it is scrolled to them.
    std::vector<engine::ScrollRect*> lists;
    scene->root().GetComponentsInChildren(lists);
    for (engine::ScrollRect* list : lists) list->SetVerticalNormalizedPosition(0);
    Run("wait 0.3\n");
    MeetRows({"BUY_HINT_FULL_LETTER", "BUY_SHUFFLE"});
    for (engine::ScrollRect* list : lists) list->SetVerticalNormalizedPosition(1);
    Run("wait 0.3\n");
    AchievementScreenObj* achievements = scene->FindObjectOfType<AchievementScreenObj>();
    ASSERT_NE(achievements, nullptr);
    PlayerScript finder(*scene, {}, std::cout, std::cerr);
    for (int tier = 0; tier < 12 && finder.FindVisible("PLAYED/Claimed").empty(); ++tier) {
        achievements->SetAchievement(AchievementsType::PLAYED, 1000000);
        Run("wait 3.5\n");  // past the tier's announcement
        Meet({}, {"PLAYED/Claim"});
        Run("wait 0.3\n");
    }
    Meet({"Claimed"});
    Meet({"Back"}, {"AchievementsScreen/Back"});
    Run("wait 0.5\n");
    // A level, its boosters and its win.
    Meet({}, {"Play"});
    Run("wait 2.6\n");
    Meet({"TutorialTip"}, {"TutorialSkip"});
    Run("type c\n");
    Meet({"SelectedWord"});
    Run("key Backspace\n");
    Meet({"HintPanel", "TextInfor0", "TextInfor1", "Game/TopSafeArea/Settings", "BonusJar", "BonusJar/Count"},
         {"BoosterHint", "BoosterShuffle"});
    Run("wait 3.2\n");
    // Too little gold with a video ready: the notice offers one.
    GameManager* gm = scene->FindObjectOfType<GameManager>();
    const int gold = gm->GetDataInGame().gold;
    gm->GetDataInGame().gold = 0;
    gm->GetDataInGame().boosterWordHintTile = 0;
    Run("tap BoosterHint\n");
    Meet({"NoticeAction"});
    gm->GetDataInGame().gold = gold;
    Run("wait 4.5\n");
    Meet({}, {"BoosterFullWord"});
    Run("wait 12\n");
    Meet({}, {"Next"});
    Run("wait 2.6\n");
    // The rate dialog, answered later.
    PopUpFrameWork::PopupManager::Instance()->Show("rate");
    Run("wait 0.4\n");
    Meet({"RateNow", "Never"}, {"Later"});
    Run("wait 0.4\n");
    // A full-screen ad: its link, then watched to the end.
    Meet({}, {"FreeGold"});
    Run("wait 0.5\n");
    Meet({"AdCountdown"}, {"AdLink", "AdClose"});
    Meet({"AdCloseConfirm", "AdCloseAnyway"}, {"AdKeepWatching"});
    Run("wait 15.1\n");
    Meet({}, {"AdClose"});
    Run("wait 1\nkey back\nwait 0.5\n");
    // The daily challenge's win, its level solved by the full-word booster.
    gm->GetDataInGame().lastLevel = 5;
    gm->GetDataInGame().boosterShowFullWord = 5;
    Run("wait 0.2\n");
    Meet({}, {"DailyChallenge"});
    Run("wait 15.2\ntap AdClose\nwait 3\nexpect screen game\n");
    for (int i = 0; i < 4 && !PopUpFrameWork::PopupManager::Instance()->GetPopupById("win")->isShowing; ++i)
        Run("tap BoosterFullWord\nwait 12\n");
    Meet({"Daily/Double"}, {"Daily/Claim"});
    Run("wait 1\n");
    // The ads developer panel.
    AdsScript::Instance()->showGUI = true;
    Run("wait 0.1\n");
    Meet({"AdsRewards", "AdsFps"}, {"AdsRequestBanner", "AdsDestroyBanner", "AdsDestroyInterstitial",
                                    "AdsRequestInterstitial", "AdsRequestRewardedVideo"});
    Run("wait 0.7\n");
    Meet({}, {"AdsShowInterstitial"});
    Run("wait 5.2\ntap AdClose\nwait 0.5\n");
    Meet({}, {"AdsShowRewardedVideo"});
    Run("wait 15.1\ntap AdClose\nwait 0.5\n");
    AdsScript::Instance()->showGUI = false;
    // Back on the menu in a window asks first.
    ScreenObjFrameWork::ScreenObjManager::Instance()->confirmQuit = true;
    Run("key back\nwait 0.3\n");
    Meet({"Quit"}, {"Stay"});

    std::vector<std::string> unmet;
    for (const std::string& name : ReadmeNames())
        if (!met.count(name)) unmet.push_back(name);
    EXPECT_TRUE(unmet.empty()) << "README names this journey never met: " << ::testing::PrintToString(unmet);
    EXPECT_GT(ReadmeNames().size(), 50u);
}

}  // namespace
