#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"

// A fresh scene, time, log, seeded random, fixed clock and in-memory store for each test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Log::Clear();
        engine::Log::SetConsoleEnabled(false);
        engine::Random::Seed(1234);
        engine::Clock::SetFixed({2026, 12, 23, 10, 0, 0});
        engine::Application::ResetQuit();
        store = std::make_unique<engine::KeyValueStore>(":memory:");
        engine::Prefs::Bind(store.get());
        scene = std::make_unique<engine::Scene>();
        runner = std::make_unique<engine::HeadlessRunner>(*scene);
    }
    void TearDown() override {
        runner.reset();
        scene.reset();
        engine::Prefs::Bind(nullptr);
        store.reset();
        engine::Clock::UseSystem();
        engine::Log::SetConsoleEnabled(true);
    }
    void Frames(long n) { runner->RunFrames(n); }
    void Seconds(float s) { runner->RunSeconds(s); }

    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::HeadlessRunner> runner;
};
