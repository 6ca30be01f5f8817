#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <tuple>

#include "engine/core/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "save/RatePromptSave.h"
#include "tools/PlayerScript.h"
#include "support/DumpItems.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

// Every screen and popup a player reaches, on each device profile in each look, read through `dump`:
// whatever takes presses takes them over at least 48 dp each way on the device's density (its hit
// area, which may be larger than its picture).

namespace {

constexpr float kLeastDp = 48;

struct Window {
    std::string path;
    DumpRect rect;
};

// The masked windows on the screen (the scroll lists): a row such a window cuts at its edge is judged
// when it is scrolled in.
std::vector<Window> Windows(engine::Scene& scene) {
    std::vector<Window> out;
    const engine::EventSystem& events = engine::EventSystem::Of(scene);
    for (engine::RectMask2D* mask : scene.FindObjectsOfType<engine::RectMask2D>()) {
        const engine::Rect r = engine::BoundsOf(mask->rectTransform().GetWorldCorners(),
                                                [&](engine::Vec2 c) { return events.WorldToScreen(c); });
        out.push_back({PlayerScript::PathOf(mask->gameObject()), {r.x, r.y, r.width, r.height}});
    }
    return out;
}

bool CutByWindow(const DumpItem& item, const std::vector<Window>& windows) {
    const auto near = [](float a, float b) { return std::abs(a - b) < 1.5f; };
    const DumpRect& h = *item.hit;
    for (const Window& w : windows) {
        if (item.path.compare(0, w.path.size() + 1, w.path + "/") != 0) continue;
        if (near(h.y, w.rect.y) || near(h.y + h.h, w.rect.y + w.rect.h) || near(h.x, w.rect.x) ||
            near(h.x + h.w, w.rect.x + w.rect.w))
            return true;
    }
    return false;
}

class TouchTarget : public GameFixture, public ::testing::WithParamInterface<std::tuple<const char*, ScreenLook>> {};

TEST_P(TouchTarget, EverythingThatTakesPressesIsAFingerWide) {
    const char* device = std::get<0>(GetParam());
    const ScreenLook look = std::get<1>(GetParam());
    std::string why;
    const auto profile = FindDeviceProfile(device, &why);
    ASSERT_TRUE(profile) << why;
    engine::Display::Pin(profile->Display());
    SaveLook(*store, look);
    Boot();
    for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());
    const float least = kLeastDp * engine::Display::UnitsPerDp();

    // Each state and the steps that bring it, on a fresh store: the start, the first level with its
    // tutorial, the drawer and the lists, the win and a rewarded video.
    const struct {
        const char* state;
        const char* steps;
    } states[] = {
        {"the daily gift", "wait 0.5\n"},
        {"the opened gift", "tap Gift\nwait 0.7\n"},
        {"the menu", "tap Claim\nwait 1.5\n"},
        {"the menu's drawer", "tap Settings\nwait 0.4\n"},
        {"the achievements", "tap Settings\nwait 0.4\ntap Achievements\nwait 0.5\n"},
        {"the game with the tutorial's hand", "tap Back\nwait 0.5\ntap Play\nwait 2.5\n"},
        {"a word found, a booster tip", "spell COW\nwait 1.5\n"},
        {"the game's drawer", "tap Settings\nwait 0.4\n"},
        {"the level list", "tap Levels\nwait 0.5\n"},
        {"an open pack", "tap Pack1\nwait 0.5\n"},
        {"the win popup", "tap Back\nwait 1.5\nspell PIG\nwait 1.5\nspell HEN\nwait 1.5\nspell DUCK\nwait 1.6\n"},
        {"the next level", "tap Next\nwait 2.5\n"},
        {"a rewarded video", "tap FreeGold\nwait 0.5\n"},
        {"the question before closing it", "tap AdClose\nwait 0.3\n"},
        {"the achievements after a win", "tap AdCloseAnyway\nwait 0.5\nkey back\nwait 0.5\ntap Achievements\nwait 0.5\n"},
        // A restart once the game has been launched and played enough: the rate dialog asks.
        {"the rate dialog", nullptr},
        {"a refusal with an offer", "tap Later\nwait 0.5\ntap Play\nwait 2.5\ntap BoosterHint\nwait 0.3\n"},
    };
    std::map<std::string, std::string> faults;  // by path: the first state it was seen small in
    int checked = 0;
    const auto judge = [&](const char* state, const std::string& dump) {
        const std::vector<Window> windows = Windows(*scene);
        for (const DumpItem& i : ReadDump(dump)) {
            if (!i.interactable) continue;
            ASSERT_TRUE(i.hit) << i.path << " takes presses but the dump gives no hit area";
            ++checked;
            if (faults.count(i.path) || (i.hit->w + 0.5f >= least && i.hit->h + 0.5f >= least)) continue;
            if (CutByWindow(i, windows)) continue;
            char line[160];
            std::snprintf(line, sizeof line, "%s: %.0f x %.0f units, %.0f x %.0f dp", state, i.hit->w, i.hit->h,
                          i.hit->w / engine::Display::UnitsPerDp(), i.hit->h / engine::Display::UnitsPerDp());
            faults[i.path] = line;
        }
    };
    const auto shows = [](const std::string& dump, const char* path) { return dump.find(path) != std::string::npos; };
    for (const auto& s : states) {
        if (!s.steps) {
            NewScene();
            engine::Prefs::SetInt(RatePromptSave::kLaunchesKey, 5);
            engine::Prefs::SetInt(RatePromptSave::kEventsKey, 5);
            engine::Prefs::SetInt(RatePromptSave::kFirstDayKey, engine::Prefs::GetInt(RatePromptSave::kFirstDayKey) - 5);
            // No gold and no hints left: a hint is refused with the offer of a video.
            std::string data = store->GetString("Data");
            data = std::regex_replace(data, std::regex(R"re("(gold|boosterWordHintTile)":\d+)re"), "\"$1\":0");
            store->SetString("Data", data);
            Boot();
            for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());
        }
        const ScriptResult r = RunScript(*scene, *runner, std::string(s.steps ? s.steps : "wait 0.6\n") + "dump\n");
        ASSERT_EQ(r.status, 0) << s.state << ": " << r.err;
        judge(s.state, r.out);
    }

    // What a script cannot open: the question before quitting (a window's), an interstitial and the
    // daily challenge's win popup.
    const auto dumpNow = [&] {
        const ScriptResult r = RunScript(*scene, *runner, "dump\n");
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    HideAllPopups();
    Seconds(0.5f);
    PopUpFrameWork::PopupManager::Instance()->Show(ScreenObjFrameWork::ScreenObjManager::kQuitPopupId);
    Seconds(0.5f);
    std::string dump = dumpNow();
    ASSERT_TRUE(shows(dump, "QuitPopup/Panel/Stay"));
    judge("the question before quitting", dump);
    HideAllPopups();
    Seconds(0.5f);

    ShowInterstitial();
    dump = dumpNow();
    ASSERT_TRUE(shows(dump, "AdOverlay/AdCard/AdCountdown"));
    Seconds(6);  // its close button takes presses once the countdown is over
    dump = dumpNow();
    ASSERT_TRUE(shows(dump, "AdCard/AdClose"));
    judge("an interstitial", dump);
    EXPECT_TRUE(CloseAd(0));

    GameManager& gm = *scene->FindObjectOfType<GameManager>();
    gm.GetDataInGame().lastLevel = 6;
    StartDailyChallenge(gm);
    WinAndCloseAd(gm);
    dump = dumpNow();
    ASSERT_TRUE(shows(dump, "WinPopup/Panel/Daily/Claim"));
    judge("the daily challenge won", dump);
    EXPECT_GT(checked, 40);
    std::string list;
    for (const auto& [path, where] : faults) list += path + " (" + where + ")\n";
    EXPECT_TRUE(faults.empty()) << "under " << kLeastDp << " dp (" << least << " units):\n" << list;
}

INSTANTIATE_TEST_SUITE_P(EveryLook, TouchTarget,
                         ::testing::Combine(::testing::ValuesIn(kDeviceNames), ::testing::ValuesIn(kScreenLooks)),
                         [](const auto& info) { return DeviceLookName(std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace
