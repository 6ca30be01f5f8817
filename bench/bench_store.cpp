// One SetString of a 4 KB value on a file store: every set is a committed transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

static void BM_SetString4KB(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path dir = fs::temp_directory_path() / ("velmora-bench-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<double> micros;
    {
        engine::KeyValueStore store(dir / "save.sqlite");
        std::string value(4096, 'x');
        std::size_t n = 0;
        for (auto _ : state) {
            value[n % value.size()] = static_cast<char>('a' + n % 26);  // a real change every time
            ++n;
            const auto t0 = std::chrono::steady_clock::now();
            store.SetString("LevelData_1", value);
            const auto t1 = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    auto pct = [&](double p) { return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(p * (micros.size() - 1))]; };
    state.counters["median_us"] = pct(0.5);
    state.counters["p99_us"] = pct(0.99);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
    fs::remove_all(dir);
}
BENCHMARK(BM_SetString4KB)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
