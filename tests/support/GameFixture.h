#pragma once
#include <memory>
#include <string>

#include "game/GameManager.h"
#include "scene/GameScene.h"
#include "support/EngineFixture.h"
#include "support/StandIns.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

// EngineFixture plus helpers to boot the authored scene on the built assets.
class GameFixture : public EngineFixture {
protected:

    // Builds the authored scene on the current store; the controller runs its creation step here.
    // The gift and win popups are stand-ins until their own dialogs exist.
    GameManager& Boot() {
        {
            engine::Scene::Batch batch(*scene);
            BuildGameScene(*scene);
            AddStandInPopups(*scene);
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
    // The newest open popup, "" when none is open.
    std::string LastPopup() const { return NewestPopup(); }
    std::string CurrentScreen() const {
        auto* screens = scene->FindObjectOfType<ScreenObjFrameWork::ScreenObjManager>();
        return screens ? screens->CurrentScreenId() : std::string("<no screen manager>");
    }
};
