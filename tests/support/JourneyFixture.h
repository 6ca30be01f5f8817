#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

// The real program with no display, on its own store in a fresh folder; every script starts at the
// same moment with the same seed.
class JourneyFixture : public ::testing::Test {
protected:
    TempDir temp;
    const std::filesystem::path dir = temp.path();
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    std::filesystem::path Store() const { return dir / "data" / "velmora.sqlite"; }
    ProgramResult Script(const std::string& text) {
        return RunVelmoraScript(
            text, "--headless --seed 4 --now 2026-12-23T10:00 --data-dir " + (dir / "data").string(), dir);
    }
};
