#pragma once
#include <memory>
#include <string>

#include "game/GameManager.h"
#include "model/GameSession.h"
#include "platform/AdsScript.h"
#include "scene/GameScene.h"
#include "support/EngineFixture.h"
#include "support/ScriptRun.h"
#include "support/StandIns.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

// EngineFixture plus helpers to boot the authored scene on the built assets.
class GameFixture : public EngineFixture {
protected:
    // The program's model, kept across NewScene as the program keeps it across scenes.
    GameSession session;

    // Builds the authored scene on the current store; the controller runs its creation step here.
    GameManager& Boot() {
        {
            engine::Scene::Batch batch(*scene);
            BuildGameScene(*scene, session);
        }
        GameManager* gm = scene->FindObjectOfType<GameManager>();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    // A fresh, empty scene on the same store, as after a restart of the app.
    void NewScene() {
        runner.reset();
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        runner = std::make_unique<engine::HeadlessRunner>(*scene);
    }
    // Closes what a start opened (the daily gift, untouched) and lets it fade away (0.3 s), so nothing
    // covers the menu. Short of the first ads' loads (0.5 s): a test starts before the banner comes.
    void CloseStartPopups() {
        HideAllPopups();
        Seconds(0.35f);
    }
    static constexpr const char* kNoAdsService = "the ads service (AdsScript, the ads work) is not in the scene yet";
    // Waits up to `seconds` for the ads service to have a rewarded video loaded.
    bool VideoLoaded(float seconds = 5) {
        return runner->RunUntil([] { return AdsScript::Exists() && AdsScript::Instance()->CheckRewardBasedVideo(); },
                                static_cast<long>(seconds * 60));
    }
    // A rewarded video pays only once watched this long (the house ads' setting, with a margin).
    static constexpr float kVideoSeconds = 16;
    // Watches the ad on screen for `watchSeconds`, then presses its close button as soon as it takes
    // the tap (an interstitial's comes after its countdown), within `seconds`. False when none came.
    bool CloseAd(float watchSeconds, float seconds = 10) {
        Seconds(watchSeconds);
        for (float waited = 0; waited < seconds && Shown(scene->root(), "AdClose"); waited += 0.25f) {
            if (RunScript(*scene, *runner, "tap AdClose\n").status == 0) return true;
            Seconds(0.25f);
        }
        return false;
    }
    // Has the ads service load an interstitial and show it (its countdown running).
    void ShowInterstitial() {
        AdsScript& ads = *AdsScript::Instance();
        ads.OnEventRequestInterstitial();
        Seconds(1);
        ads.OnEventShowInterstitial();
        Seconds(0.5f);
    }
    // Starts the daily challenge (its level 2, the day's first play) with its tutorial tip showing.
    void StartDailyChallenge(GameManager& gm) {
        gm.GetDataInGame().levelDaily = 2;
        gm.GetDataInGame().newLevelDailyChallenge = false;
        gm.PlayDailyChallenge();
        Seconds(2.5f);
    }
    // Wins the level in play and closes the interstitial that may come before the win popup.
    void WinAndCloseAd(GameManager& gm) {
        gm.WinGame();
        Seconds(1.5f);
        CloseAd(0);
        Seconds(1);
    }
    static bool Shown(const engine::GameObject& parent, const std::string& name) {
        for (const auto& child : parent.children())
            if (child->activeInHierarchy() && (child->name == name || Shown(*child, name))) return true;
        return false;
    }
    // The newest open popup, "" when none is open.
    std::string LastPopup() const { return NewestPopup(); }
    std::string CurrentScreen() const {
        auto* screens = scene->FindObjectOfType<ScreenObjFrameWork::ScreenObjManager>();
        return screens ? screens->CurrentScreenId() : std::string("<no screen manager>");
    }
};
