#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MonoHandler.h"

class GameSession;

// The bonus jar beside the gold: how many bonus words it holds towards its next payment ("3/10"),
// read from the session's profile every frame, and a pulse of its icon when a word drops in.
class BonusJar : public MonoHandler {
public:
    ENGINE_COMPONENT(BonusJar)

    engine::Ref<engine::Text> countText;
    engine::Ref<engine::RectTransform> icon;

    // Handed over by the scene set-up; it outlives the scene.
    void UseSession(GameSession& session);
    static std::string CountText(int count);

    void Update() override;
    void OnDestroy() override;

private:
    void Pulse();

    GameSession* session_ = nullptr;
    engine::Event<int>::Id listener_ = 0;
    int shown_ = -1;
};
