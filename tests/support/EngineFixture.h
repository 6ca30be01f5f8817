#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineGlobals.h"

// A fresh scene, time, log, seeded random, fixed clock and in-memory store for each test; a warning
// or error the test did not announce with AllowLog fails it.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals(1234);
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
        logs.FailOnUnexpected();
        RestoreEngineGlobals();
    }
    // A warning or error containing `needle` is what the test exercises, not a wiring fault.
    void AllowLog(std::string needle) { logs.Allow(std::move(needle)); }
    void Frames(long n) { runner->RunFrames(n); }
    void Seconds(float s) { runner->RunSeconds(s); }

    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::HeadlessRunner> runner;
    LogWatch logs;
};
