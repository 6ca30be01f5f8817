#pragma once
// What every harness shares: the input as text, a quiet log, and a check that stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Readers log what they refuse; thousands of lines a second would only slow the run.
inline void QuietLog() { engine::Log::SetConsoleEnabled(false); }

// Put at the top of each run: lines kept past a run look like a leak to libFuzzer, which then scans
// the whole heap after every input.
struct OneRun {
    OneRun() = default;
    OneRun(const OneRun&) = delete;
    OneRun& operator=(const OneRun&) = delete;
    ~OneRun() { engine::Log::Clear(); }
};

// A broken promise of a reader is a finding like a crash: abort, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)
