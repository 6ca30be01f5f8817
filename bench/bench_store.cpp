// The save of one found word (the game's own statement and value) on a file store on this disk,
// against a plain SQLite program doing the same statement with SQLite's defaults (WAL,
// synchronous=NORMAL, automatic checkpoint). Both run the same number of saves, so both pass the same
// number of log write-backs; the tail (p99, max) is where a write-back inside a save shows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "save/WordData.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "save/JsonArray.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSaves = 4000;

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Level 30's words and clues, as LevelData keeps them.
std::vector<WordData> LevelWords() {
    const fs::path levels = fs::path(VELMORA_SOURCE_ASSETS) / "levels";
    const auto words = Lines(levels / "30.txt"), hints = Lines(levels / "30_hint.txt");
    std::vector<WordData> out;
    for (std::size_t i = 1; i < words.size(); ++i) {
        WordData w;
        w.word = words[i];
        w.wordHint = i < hints.size() ? hints[i] : "";
        out.push_back(w);
    }
    return out;
}

fs::path FreshDir(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Times every save; the word found changes each time, as in play.
void RunSaves(benchmark::State& state, const std::function<void(const std::string&)>& save) {
    std::vector<WordData> words = LevelWords();
    std::vector<double> micros;
    micros.reserve(kSaves);
    std::size_t n = 0;
    for (auto _ : state) {
        WordData& w = words[n++ % words.size()];
        w.completed = !w.completed;
        const std::string value = JsonArray::ToJson(words);
        const auto t0 = std::chrono::steady_clock::now();
        save(value);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    auto pct = [&](double p) { return micros[static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = pct(0.5);
    state.counters["p99_us"] = pct(0.99);
    state.counters["p999_us"] = pct(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["value_bytes"] = static_cast<double>(JsonArray::ToJson(words).size());
}

void BM_SaveFoundWord_Store(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path dir = FreshDir("velmora-bench-store");
    {
        engine::KeyValueStore store(dir / "save.sqlite");
        RunSaves(state, [&](const std::string& v) { store.SetString("LevelData_30", v); });
        state.counters["worker_checkpoints"] = store.backgroundCheckpoints();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveFoundWord_Store)->Unit(benchmark::kMicrosecond)->Iterations(kSaves);

void BM_SaveFoundWord_PlainSqlite(benchmark::State& state) {
    const fs::path dir = FreshDir("velmora-bench-sqlite");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "plain.sqlite").string().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                       -1, &set, nullptr);
    RunSaves(state, [&](const std::string& v) {
        sqlite3_bind_text(set, 1, "LevelData_30", -1, SQLITE_STATIC);
        sqlite3_bind_text(set, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(set) != SQLITE_DONE) state.SkipWithError("write failed");
        sqlite3_reset(set);
    });
    sqlite3_finalize(set);
    sqlite3_close(db);
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveFoundWord_PlainSqlite)->Unit(benchmark::kMicrosecond)->Iterations(kSaves);

}  // namespace
