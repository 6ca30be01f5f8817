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
sqlite3_vfs* g_real = nullptr;

void Record(Event e) {
    const std::lock_guard lock(g_mutex);
    g_events.push_back(std::move(e));
}
std::size_t EventCount() {
    const std::lock_guard lock(g_mutex);
    return g_events.size();
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string name;  // empty for files no one reopens (temporary files)
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const std::string& Name(sqlite3_file* f) { return reinterpret_cast<File*>(f)->name; }

int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
    reinterpret_cast<File*>(f)->name.~basic_string();
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    const int rc = Real(f)->pMethods->xWrite(Real(f), p, n, o);
    if (rc == SQLITE_OK && !Name(f).empty())
        Record({Event::Write, Name(f), o, std::string(static_cast<const char*>(p), static_cast<std::size_t>(n))});
    return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    const int rc = Real(f)->pMethods->xTruncate(Real(f), size);
    if (rc == SQLITE_OK && !Name(f).empty()) Record({Event::Truncate, Name(f), size, {}});
    return rc;
}
int Sync(sqlite3_file* f, int flags) {
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    if (rc == SQLITE_OK && !Name(f).empty()) Record({Event::Sync, Name(f), 0, {}});
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), i, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
// No memory-mapped writes or reads: every byte goes through Write and Read, where it is recorded.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** p) {
    *p = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {3,        Close,   Read,   Write,         Truncate,    Sync,
                                     FileSize, Lock,    Unlock, CheckReserved, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->real, 0, static_cast<std::size_t>(g_real->szOsFile));
    new (&file->name) std::string((flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) && name ? name : "");
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    file->base.pMethods = &kMethods;  // Close runs even for a failed open, to end the name
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int dirSync) {
    // A deleted log is gone at once as far as the rebuild goes: a truncation to nothing, synced.
    Record({Event::Truncate, name, 0, {}});
    Record({Event::Sync, name, 0, {}});
    return g_real->xDelete(g_real, name, dirSync);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0; }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

sqlite3_vfs g_vfs{};

void UseRecordingVfs(bool on) {
    if (!g_real) {
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs.iVersion = 2;
        g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "velmora-recording";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPathname;
        g_vfs.xDlOpen = DlOpen;
        g_vfs.xDlError = DlError;
        g_vfs.xDlSym = DlSym;
        g_vfs.xDlClose = DlClose;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = GetLastError;
        g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    }
    if (on) sqlite3_vfs_register(&g_vfs, 1);
    else {
        sqlite3_vfs_unregister(&g_vfs);
        sqlite3_vfs_register(g_real, 1);
    }
}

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
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "velmora.sqlite";
        g_events.clear();
        std::vector<std::pair<std::size_t, int>> wins;  // event count when a win's commit returned, its lastLevel
        UseRecordingVfs(true);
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
        UseRecordingVfs(false);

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
