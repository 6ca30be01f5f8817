#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/FrontEnd.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "support/BuildPaths.h"

// The game's assets as the build lays them out: the data folders plus the art, sounds and fonts made
// from their sources.
inline const char* BuiltAssets() { return VELMORA_BUILT_ASSETS; }

// The engine's process-wide state, put into one known start before a test and back after it, so no
// test sees what another left behind.
inline void ResetEngineGlobals(unsigned seed) {
    engine::Time::Reset();
    engine::Log::Clear();
    engine::Log::SetConsoleEnabled(false);
    engine::Random::Seed(seed);
    engine::Clock::SetFixed({2026, 12, 23, 10, 0, 0});
    engine::Application::ResetQuit();
    engine::Resources::SetRoot(BuiltAssets());
    engine::UseFontMetrics();
    engine::Display::Reset();
}

inline void RestoreEngineGlobals() {
    engine::Resources::SetRoot(BuiltAssets());
    engine::Display::Reset();
    engine::Clock::UseSystem();
    engine::Log::SetConsoleEnabled(true);
}

// Fails the running test for every warning or error it logged that it did not announce: a missing
// scene-wide instance or a broken link is logged and skipped at run time, and must not pass quietly.
class LogWatch {
public:
    // Lines containing `needle` are part of what the test exercises.
    void Allow(std::string needle) { allowed_.push_back(std::move(needle)); }
    void FailOnUnexpected() const {
        for (const engine::LogEntry& e : engine::Log::Entries()) {
            if (e.level < engine::LogLevel::Warning || Allowed(e.message)) continue;
            ADD_FAILURE() << "unexpected " << engine::Log::LevelName(e.level) << " logged: " << e.message;
        }
    }

private:
    bool Allowed(std::string_view message) const {
        for (const auto& a : allowed_)
            if (message.find(a) != std::string_view::npos) return true;
        return false;
    }
    std::vector<std::string> allowed_;
};
