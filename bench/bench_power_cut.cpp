// Levels lost to a power cut. Every write, truncation and sync the store makes (the frame thread's
// commits and the worker's write-backs alike) is recorded through a wrapped SQLite file layer while a
// play of many levels is saved the way the game saves it (found words word by word, each win one
// transaction, then CheckpointSoon as the win does). At many cut points the files are rebuilt as a
// disk would hold them after losing power there: for each file, only what it had synced by then (the
// least a disk promises), and the store is opened from that. The loss at a cut is the last level
// whose win had been committed before the cut, less the next level the rebuilt profile names.
//
// Two runs: as the game plays now (a write-back asked for at each win), and without that request
// (the log written back only when it grows past its limit), which is how much a win could lose before.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "save/DataInGame.h"
#include "save/JsonArray.h"
#include "save/WordData.h"
#include "support/PassThroughVfs.h"

namespace fs = std::filesystem;

namespace {

struct Event {
    enum Kind { Write, Truncate, Sync } kind;
    std::string file;
    sqlite3_int64 offset = 0;  // the write's place, or the truncated size
    std::string bytes;
};

std::mutex g_mutex;
std::vector<Event> g_events;

void Record(Event e) {
    const std::lock_guard lock(g_mutex);
    g_events.push_back(std::move(e));
}
std::size_t EventCount() {
    const std::lock_guard lock(g_mutex);
    return g_events.size();
}

// Records each write, truncation and sync that succeeds on the store and its log, the files a
// reopening reads (temporary files are left out).
class RecordingVfs : public PassThroughVfs {
public:
    RecordingVfs() : PassThroughVfs("velmora-recording") {}

    int Write(File& f, const void* p, int n, sqlite3_int64 o) override {
        const int rc = PassThroughVfs::Write(f, p, n, o);
        if (rc == SQLITE_OK && Kept(f))
            Record({Event::Write, f.name, o, std::string(static_cast<const char*>(p), static_cast<std::size_t>(n))});
        return rc;
    }
    int Truncate(File& f, sqlite3_int64 size) override {
        const int rc = PassThroughVfs::Truncate(f, size);
        if (rc == SQLITE_OK && Kept(f)) Record({Event::Truncate, f.name, size, {}});
        return rc;
    }
    int Sync(File& f, int flags) override {
        const int rc = PassThroughVfs::Sync(f, flags);
        if (rc == SQLITE_OK && Kept(f)) Record({Event::Sync, f.name, 0, {}});
        return rc;
    }
    int Delete(const char* name, int dirSync) override {
        // A deleted log is gone at once as far as the rebuild goes: a truncation to nothing, synced.
        Record({Event::Truncate, name, 0, {}});
        Record({Event::Sync, name, 0, {}});
        return PassThroughVfs::Delete(name, dirSync);
    }

private:
    static bool Kept(const File& f) { return f.name && (f.flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)); }
};

// A file as the disk holds it after a cut at `cut`: its writes up to its last sync before the cut.
std::string Rebuild(const std::vector<Event>& events, const std::string& file, std::size_t cut) {
    std::size_t synced = 0;
    for (std::size_t i = 0; i < cut; ++i)
        if (events[i].file == file && events[i].kind == Event::Sync) synced = i;
    std::string bytes;
    for (std::size_t i = 0; i < synced; ++i) {
        const Event& e = events[i];
        if (e.file != file) continue;
        const auto at = static_cast<std::size_t>(e.offset);
        if (e.kind == Event::Truncate) bytes.resize(at);
        if (e.kind != Event::Write) continue;
        if (bytes.size() < at + e.bytes.size()) bytes.resize(at + e.bytes.size(), '\0');
        std::memcpy(bytes.data() + at, e.bytes.data(), e.bytes.size());
    }
    return bytes;
}

constexpr int kLevels = 60;
constexpr int kWordsPerLevel = 8;
constexpr int kCuts = 150;

void PowerCut(benchmark::State& state, bool writeBackAtWin) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path dir = fs::temp_directory_path() / ("velmora-power-cut-" + std::to_string(::getpid()));
    RecordingVfs recorder;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "velmora.sqlite";
        g_events.clear();
        std::vector<std::pair<std::size_t, int>> wins;  // event count when a win's commit returned, its lastLevel
        recorder.Register();
        {
            engine::KeyValueStore store(file);
            DataInGame profile;
            profile.lastLevel = 1;
            store.SetString("Data", engine::ToJsonText(profile));
            for (int level = 1; level <= kLevels; ++level) {
                std::vector<WordData> words(kWordsPerLevel);
                for (int w = 0; w < kWordsPerLevel; ++w) words[w].word = "WORD" + std::to_string(w);
                for (WordData& w : words) {
                    w.completed = true;
                    store.SetString("LevelData_" + std::to_string(level), JsonArray::ToJson(words));
                    profile.gold += 1;
                    store.SetString("Data", engine::ToJsonText(profile));
                }
                {
                    engine::KeyValueStore::Transaction win(store);
                    profile.lastLevel = level + 1;
                    store.SetString("Data", engine::ToJsonText(profile));
                    store.SetInt("LevelCompleted_" + std::to_string(level), 1);
                    win.Commit();
                }
                wins.emplace_back(EventCount(), profile.lastLevel);
                if (writeBackAtWin) {
                    const int before = store.backgroundCheckpoints();
                    store.CheckpointSoon();
                    // The next level takes seconds to play; the worker is long done by then.
                    for (int i = 0; i < 2000 && store.backgroundCheckpoints() == before; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        }
        recorder.Unregister();

        const std::vector<Event> events = g_events;
        const std::string walName = file.string() + "-wal";
        double lostTotal = 0;
        int lostMax = 0, cuts = 0, unreadable = 0;
        for (int c = 1; c <= kCuts; ++c) {
            const std::size_t cut = events.size() * static_cast<std::size_t>(c) / (kCuts + 1);
            int truth = 1;
            for (const auto& [at, lastLevel] : wins)
                if (at <= cut) truth = lastLevel;
            const fs::path rebuilt = dir / ("cut-" + std::to_string(c));
            fs::create_directories(rebuilt);
            std::ofstream(rebuilt / "velmora.sqlite", std::ios::binary) << Rebuild(events, file.string(), cut);
            const std::string wal = Rebuild(events, walName, cut);
            if (!wal.empty()) std::ofstream(rebuilt / "velmora.sqlite-wal", std::ios::binary) << wal;
            int stored = 1;
            try {
                engine::KeyValueStore after(rebuilt / "velmora.sqlite", std::chrono::milliseconds(100));
                DataInGame read;
                if (engine::FromJsonText(after.GetString("Data", "{}"), read) && read.lastLevel > 0) stored = read.lastLevel;
                if (after.movedAside()) ++unreadable;
            } catch (const engine::StoreOpenError&) {
                ++unreadable;
            }
            const int lost = std::max(0, truth - stored);
            lostTotal += lost;
            lostMax = std::max(lostMax, lost);
            ++cuts;
        }
        state.counters["cuts"] = cuts;
        state.counters["levels_lost_mean"] = lostTotal / cuts;
        state.counters["levels_lost_max"] = lostMax;
        state.counters["unreadable_stores"] = unreadable;
        state.counters["recorded_events"] = static_cast<double>(events.size());
    }
    fs::remove_all(dir);
}

void BM_PowerCut_WriteBackAtEachWin(benchmark::State& state) { PowerCut(state, true); }
void BM_PowerCut_NoWriteBackAtWins(benchmark::State& state) { PowerCut(state, false); }
BENCHMARK(BM_PowerCut_WriteBackAtEachWin)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PowerCut_NoWriteBackAtWins)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
