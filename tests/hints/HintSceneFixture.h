/*
 * Builds the hint area and the effects under a canvas, with a GameManager beside them, for tests
 * that need no full game scene. SetUp leaves out the board and the popups, so a test that needs a
 * board adds its own and links the parts again. The two static helpers make the words for such
 * tests.
 */
#pragma once
#include <string>
#include <vector>

#include "save/WordData.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "scene/BoardSceneBuilder.h"
#include "scene/HintSceneBuilder.h"
#include "support/EngineFixture.h"

// The hint panel, banner, clue lines and effects as the game screen builds them, with a game
// controller beside them.
class HintSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // This scene has no popups; the gift is due.
        AllowLog("Returning null instance for component of type PopupManager");
        AllowLog("No popup manager to open the daily gift");
        engine::Scene::Batch batch(*scene);
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        gameScreen = canvas->CreateChild("GameScreen");
        gameScreen->rect().Stretch();
        area = BuildHintArea(*scene, *gameScreen);
        BuildEffects(*scene, *canvas, session);
        game = canvas->CreateChild("GameManager")->AddComponent<GameManager>();
        // The manager gets the same session as the effects above, so both work on one state.
        game->UseSession(session);
        LinkPlayParts({game, nullptr, area.hints, area.selected, nullptr});
    }

    static WordData Word(std::string word, int hintShow = 0, bool completed = false) {
        WordData w;
        w.word = std::move(word);
        w.hintShow = hintShow;
        w.completed = completed;
        return w;
    }
    // The pointers go into the caller's vector and stay valid only while it is neither resized nor
    // destroyed.
    static std::vector<WordData*> Pointers(std::vector<WordData>& words) {
        std::vector<WordData*> out;
        for (auto& w : words) out.push_back(&w);
        return out;
    }

    GameSession session;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* gameScreen = nullptr;
    HintArea area;
    GameManager* game = nullptr;
};
