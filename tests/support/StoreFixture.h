#pragma once
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "support/EngineGlobals.h"

// The engine's globals reset and an in-memory store bound as the saves' store for each test, with no
// scene; a warning or error the test did not announce through `logs` fails it.
class StoreFixture : public ::testing::Test {
protected:
    explicit StoreFixture(unsigned seed = 1) : seed_(seed) {}
    void SetUp() override {
        ResetEngineGlobals(seed_);
        engine::Prefs::Bind(&store);
    }
    void TearDown() override {
        engine::Prefs::Bind(nullptr);
        logs.FailOnUnexpected();
        RestoreEngineGlobals();
    }

    LogWatch logs;
    engine::KeyValueStore store{":memory:"};

private:
    unsigned seed_;
};
