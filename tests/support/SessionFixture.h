#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "model/GameSession.h"
#include "save/ProfileSave.h"
#include "support/StoreFixture.h"

// The game's rules on a store and a small catalogue of the test's own, with no scene at all.
class SessionFixture : public StoreFixture {
protected:
    SessionFixture() : StoreFixture(7) {}

    // A level whose answers are `words`, none found.
    static LevelData MakeLevel(int id, std::vector<std::string> words) {
        LevelData level;
        level.ID = id;
        level.levelName = "a level";
        for (auto& w : words) {
            WordData d;
            d.word = std::move(w);
            level.wordsInLevel.push_back(std::move(d));
        }
        return level;
    }
    // Attaches the session to `levels` under `settings` and loads the profile from the store, today.
    void Start(std::vector<LevelData> levels) {
        catalogue = std::move(levels);
        session.Attach(settings, catalogue);
        session.LoadProfile(kToday);
    }
    // The profile as the store holds it.
    DataInGame Stored() {
        DataInGame d;
        EXPECT_EQ(ProfileSave::Load(settings.dataDefaultFirstPlayGame, 2, d), ProfileSave::Loaded::Read);
        return d;
    }

    static constexpr engine::DateTime kToday{2026, 3, 14, 9, 0, 0};
    GameSettings settings;
    std::vector<LevelData> catalogue;
    GameSession session;
};
