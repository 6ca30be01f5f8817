#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    explicit operator bool() const { return s != nullptr; }
    void Text(int i, std::string_view v) { sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
    void Int(int i, std::int64_t v) { sqlite3_bind_int64(s, i, v); }
};

bool IsMemory(const fs::path& p) { return p.string() == ":memory:"; }

// Resets a prepared statement however the caller leaves, so no read or write stays open and no
// binding outlives the text it points at.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};
// Bound without a copy: the text outlives the statement's use, which ends with Reset.
void BindText(sqlite3_stmt* s, int i, std::string_view v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A hard link fails rather than replace a name that is taken, so an earlier kept copy survives
// however many starts fall into the same second.
bool MoveWithoutReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        fs::remove(from, ec);
        return true;
    }
    if (errno == EEXIST) return false;
    // No hard links on this file system: the name was checked free just before.
    ec.clear();
    fs::rename(from, to, ec);
    return !ec;
}

// Moves a damaged store, and its write-ahead log if any, to a name no earlier copy holds.
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = file.string() + ".broken-" + Timestamp();
    for (int n = 1; n <= 1000; ++n) {
        const fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        const fs::path candidateWal = candidate.string() + "-wal";
        if (fs::exists(candidate, ec) || fs::exists(candidateWal, ec)) continue;
        if (!MoveWithoutReplacing(file, candidate, ec)) {
            if (ec) return std::nullopt;
            continue;
        }
        // The write-ahead log may hold the newest commits: it goes with the file, so the pair can still
        // be opened together; a stale one left in place would be replayed into the fresh store.
        const fs::path wal = file.string() + "-wal";
        std::error_code walEc;
        if (fs::exists(wal, walEc)) MoveWithoutReplacing(wal, candidateWal, walEc);
        fs::remove(wal, walEc);
        fs::remove(file.string() + "-shm", walEc);
        return candidate;
    }
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}
}  // namespace

// The worker that writes the log back: its own connection, so the frame thread's connection is never
// shared, and a passive checkpoint, which never blocks the frame thread's commits.
class KeyValueStore::Checkpointer {
public:
    explicit Checkpointer(fs::path file) : file_(std::move(file)), thread_([this] { Run(); }) {}
    ~Checkpointer() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;
    void Request() {
        {
            const std::lock_guard lock(mutex_);
            requested_ = true;
        }
        wake_.notify_one();
    }
    int done() const { return done_.load(); }

private:
    void Run() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file_.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
        if (db) {
            sqlite3_busy_timeout(db, 2000);
            // A connection opens the log only once it has read the file; until then it checkpoints nothing.
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
        }
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return requested_ || stop_; });
            if (stop_) break;
            requested_ = false;
            lock.unlock();
            if (db && sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
                ++done_;
            lock.lock();
        }
        lock.unlock();
        sqlite3_close_v2(db);
    }

    fs::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stop_ = false;
    std::atomic<int> done_{0};
    std::thread thread_;  // last: starts once everything above is ready
};

KeyValueStore::KeyValueStore(const fs::path& file, std::chrono::milliseconds lockWait) : path_(file) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + lockWait;
    // Each try leaves the waiting to SQLite for a while; a fresh connection also gets past the busy
    // cases its handler does not wait on.
    const auto slice = std::min(lockWait, std::chrono::milliseconds(1000));
    std::string error;
    OpenResult result = Open(&error, slice);
    while (result == OpenResult::Busy && Clock::now() < deadline) {
        Close();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        result = Open(&error, slice);
    }
    if (result == OpenResult::Ok) return;
    if (result != OpenResult::Damaged || IsMemory(path_)) {
        Close();
        const std::string why = result == OpenResult::Busy ? "it is in use by another program (" + error + ")" : error;
        throw StoreOpenError("the save store " + path_.string() + " cannot be opened: " + why +
                             "; it was left as it was");
    }
    if (db_) {
        // SQLite copies the write-ahead log into the file and deletes it when the last connection
        // closes, even of a file it could not read; keep both as they are, the log may hold the newest
        // commits.
        int keep = 1;
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    Close();
    // Keep the damaged file for inspection rather than deleting a player's progress outright.
    std::error_code ec;
    const std::optional<fs::path> aside = MoveAside(path_, ec);
    if (!aside) {
        throw StoreOpenError("the save store " + path_.string() + " cannot be used (" + error +
                             ") and could not be moved aside (" + ec.message() + "); it was left as it was");
    }
    movedAside_ = aside;
    Log::Error("[KeyValueStore] Save store " + path_.string() + " could not be used (" + error +
               "); moved aside to " + aside->string() + " and started a fresh one.");
    std::string freshError;
    if (Open(&freshError, lockWait) != OpenResult::Ok) {
        Close();
        throw StoreOpenError("a fresh save store " + path_.string() + " cannot be created: " + freshError +
                             " (the damaged one is kept as " + aside->string() + ")");
    }
}

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Close() {
    checkpointer_.reset();  // its connection closes first: closing the last one writes the log back
    for (sqlite3_stmt** s : {&get_, &set_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int KeyValueStore::OnCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<KeyValueStore*>(self);
#ifdef __EMSCRIPTEN__
    // The page copies the files into the browser's database after every commit.
    EM_ASM({ if (Module.onStoreCommit) Module.onStoreCommit(); });
#endif
    if (pages < store->logPages_) store->nextCheckpointAt_ = kCheckpointPages;  // the log started over
    store->logPages_ = pages;
    // Under a steady stream of saves a passive write-back never catches up in full, and the log keeps
    // its length: ask again only after another quarter of the limit, not at every commit.
    if (pages >= store->nextCheckpointAt_) {
        store->nextCheckpointAt_ = pages + kCheckpointPages / 4;
        store->CheckpointSoon();
    }
    return SQLITE_OK;
}

void KeyValueStore::Checkpoint() {
    if (db_ && !damage_ && !IsMemory(path_)) sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void KeyValueStore::CheckpointSoon() {
    // A short log costs little to keep, and every write-back's flush to disk stalls other writers on
    // the same disk, this process's frame thread included.
    if (!db_ || damage_ || IsMemory(path_) || logPages_ < kMinCheckpointPages) return;
#ifdef __EMSCRIPTEN__
    // No threads in the page: the log is written back here, on the frame.
    Checkpoint();
    return;
#endif
    if (!checkpointer_) checkpointer_ = std::make_unique<Checkpointer>(path_);
    checkpointer_->Request();
}

int KeyValueStore::backgroundCheckpoints() const { return checkpointer_ ? checkpointer_->done() : 0; }

bool KeyValueStore::Exec(const char* sql, std::string* error) const {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Damage is only what SQLite itself reports as such; a passing failure must never cost a save.
KeyValueStore::OpenResult KeyValueStore::Open(std::string* error, std::chrono::milliseconds busyTimeout) {
    if (!IsMemory(path_)) {
        std::error_code ec;
        if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
        if (fs::exists(path_, ec) && !fs::is_regular_file(path_, ec)) {
            *error = "it is not a regular file";
            return OpenResult::Failed;
        }
    }
    auto failed = [&](int rc) {
        *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return Classify(db_ ? sqlite3_extended_errcode(db_) : rc);
    };
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (const int rc = sqlite3_open_v2(path_.string().c_str(), &db_, flags, nullptr); rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
    auto exec = [&](const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? OpenResult::Ok : failed(rc);
    };
    // A damaged or foreign file is only read, never written, until it is known to be ours. The full
    // check: the quick one passes a key index out of step with its table, and such a store misses
    // keys it holds and takes a second row for them.
    {
        Stmt check(db_, "PRAGMA integrity_check;");
        if (!check) return failed(sqlite3_errcode(db_));
        const int rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return failed(rc);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            *error = std::string("integrity check: ") + (verdict ? verdict : "?");
            return OpenResult::Damaged;
        }
    }
    if (const OpenResult r = CheckSchema(error); r != OpenResult::Ok) return r;
    if (!IsMemory(path_)) {
        if (const OpenResult r = exec("PRAGMA journal_mode=WAL;"); r != OpenResult::Ok) return r;
    }
    if (const OpenResult r = exec("PRAGMA synchronous=NORMAL;"); r != OpenResult::Ok) return r;
    if (const OpenResult r = exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);");
        r != OpenResult::Ok)
        return r;
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *error = "it is read-only";
        return OpenResult::Failed;
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT value FROM kv WHERE key = ?1;"},
        {&set_, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;"},
        {&delete_, "DELETE FROM kv WHERE key = ?1;"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return Classify(sqlite3_extended_errcode(db_));
        }
    }
    if (!IsMemory(path_)) {
        // Replaces SQLite's automatic checkpoint, which would wait for the disk inside a frame's commit.
        sqlite3_wal_hook(db_, &KeyValueStore::OnCommit, this);
        // Before any frame: a new file gets its header (which says "WAL" to the worker's connection)
        // and a log left by a crash goes back into the file.
        Checkpoint();
    }
    return OpenResult::Ok;
}

// Our table or nothing at all; a file of someone else's tables, a "kv" of other columns, or a trigger
// on it would take every save and keep none. SQLite's own tables (statistics, key indexes) belong to
// any store. Entries are judged by name and by the table's real columns, never by their recorded
// type, which a damaged schema can misstate.
KeyValueStore::OpenResult KeyValueStore::CheckSchema(std::string* error) {
    auto failed = [&](int rc) {
        *error = sqlite3_errmsg(db_);
        return Classify(rc);
    };
    Stmt others(db_, "SELECT name FROM sqlite_master WHERE name <> 'kv' AND name NOT GLOB 'sqlite_*' LIMIT 1;");
    if (!others) return failed(sqlite3_extended_errcode(db_));
    int rc = sqlite3_step(others.s);
    if (rc == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(others.s, 0));
        *error = std::string("not a save store (it holds \"") + (name ? name : "") + "\")";
        return OpenResult::Damaged;
    }
    if (rc != SQLITE_DONE) return failed(rc);
    Stmt columns(db_, "PRAGMA table_info(kv);");
    if (!columns) return failed(sqlite3_extended_errcode(db_));
    std::string shape;
    while ((rc = sqlite3_step(columns.s)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.s, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns.s, 2));
        shape += std::string(name ? name : "") + ":" + (type ? type : "") + ":" +
                 std::to_string(sqlite3_column_int(columns.s, 5)) + ";";
    }
    if (rc != SQLITE_DONE) return failed(rc);
    if (!shape.empty() && shape != "key:TEXT:1;value::0;") {
        *error = "not a save store (its table kv has the columns " + shape + ")";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::Classify(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return KeyValueStore::OpenResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return KeyValueStore::OpenResult::Busy;
        default:
            return KeyValueStore::OpenResult::Failed;
    }
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(std::string_view key) const {
    if (!get_) return std::nullopt;
    const Reset reset{get_};
    BindText(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return std::nullopt;
    if (sqlite3_column_type(get_, 0) == SQLITE_INTEGER) return Value{static_cast<std::int64_t>(sqlite3_column_int64(get_, 0))};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    const int n = sqlite3_column_bytes(get_, 0);
    return Value{std::string(text ? text : "", static_cast<std::size_t>(n))};
}

void KeyValueStore::WriteFailed(int rc, std::string_view what, const std::string& message) {
    if (transactionDepth_ > 0) transactionFailed_ = true;
    const int primary = rc & 0xFF;
    if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) {
        Log::Error("[KeyValueStore] Write of " + std::string(what) + " failed: " + message);
        return;
    }
    if (damage_) return;
    damage_ = message;
    // Writing the log back into a damaged file could only spread the damage; the log stays beside it
    // with the newest commits, and the move aside at the next start takes both.
    checkpointer_.reset();
    int keepLog = 1;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
    Log::Error("[KeyValueStore] Save store " + path_.string() + " is damaged (" + message + ", writing " +
               std::string(what) + "): nothing more is saved until the game starts again, and the file is left " +
               "as it is for that start to check and move aside.");
}

bool KeyValueStore::Set(std::string_view key, const Value& value) {
    if (!set_ || !Writable()) {
        if (transactionDepth_ > 0) transactionFailed_ = true;
        return false;
    }
    const Reset reset{set_};
    BindText(set_, 1, key);
    if (const auto* i = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(set_, 2, *i);
    else BindText(set_, 2, std::get<std::string>(value));
    if (const int rc = sqlite3_step(set_); rc != SQLITE_DONE) {
        WriteFailed(sqlite3_extended_errcode(db_), "key " + std::string(key), sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto v = Get(key);
    if (!v) return defaultValue;
    if (const auto* i = std::get_if<std::int64_t>(&*v)) return static_cast<int>(*i);
    return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto v = Get(key);
    if (!v) return std::string(defaultValue);
    if (const auto* s = std::get_if<std::string>(&*v)) return *s;
    return std::string(defaultValue);
}

bool KeyValueStore::SetInt(std::string_view key, int value) { return Set(key, Value{static_cast<std::int64_t>(value)}); }
bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, Value{std::string(value)});
}
bool KeyValueStore::HasKey(std::string_view key) const { return Get(key).has_value(); }

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!delete_ || !Writable()) return false;
    const Reset reset{delete_};
    BindText(delete_, 1, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        WriteFailed(sqlite3_extended_errcode(db_), "the removal of key " + std::string(key), sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool KeyValueStore::DeleteAll() {
    if (!Writable()) return false;
    std::string error;
    if (Exec("DELETE FROM kv;", &error)) return true;
    WriteFailed(sqlite3_extended_errcode(db_), "the removal of every key", error);
    return false;
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::All() const {
    std::map<std::string, Value> out;
    if (!db_) return out;
    Stmt q(db_, "SELECT key, value FROM kv ORDER BY key;");
    if (!q) return out;
    while (sqlite3_step(q.s) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(q.s, 0)));
        if (sqlite3_column_type(q.s, 1) == SQLITE_INTEGER) {
            out.emplace(std::move(key), Value{static_cast<std::int64_t>(sqlite3_column_int64(q.s, 1))});
        } else {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1));
            out.emplace(std::move(key), Value{std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(q.s, 1)))});
        }
    }
    return out;
}

bool KeyValueStore::ReplaceAll(const std::map<std::string, Value>& values, std::string* error) {
    std::string err;
    auto fail = [&](const std::string& what) {
        Exec("ROLLBACK;");
        if (error) *error = what;
        return false;
    };
    if (!db_) return fail("store is not open");
    if (damage_) return fail("the store is damaged (" + *damage_ + ")");
    // A damaged store found on the way is marked like any other write's; the rollback leaves it as it was.
    auto failWrite = [&](const std::string& what) {
        const int rc = sqlite3_extended_errcode(db_);
        WriteFailed(rc, "the whole content", what);
        return fail(what);
    };
    if (!Exec("BEGIN IMMEDIATE;", &err)) return failWrite(err);
    if (!Exec("DELETE FROM kv;", &err)) return failWrite(err);
    Stmt q(db_, "INSERT INTO kv(key, value) VALUES(?1, ?2);");
    if (!q) return failWrite(sqlite3_errmsg(db_));
    for (const auto& [key, value] : values) {
        sqlite3_reset(q.s);
        q.Text(1, key);
        if (const auto* i = std::get_if<std::int64_t>(&value)) q.Int(2, *i);
        else q.Text(2, std::get<std::string>(value));
        if (sqlite3_step(q.s) != SQLITE_DONE) return failWrite(sqlite3_errmsg(db_));
    }
    if (!Exec("COMMIT;", &err)) return failWrite(err);
    return true;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store) : store_(store) {
    if (store_.transactionDepth_++ > 0) return;
    store_.transactionFailed_ = false;
    std::string error;
    if (!store_.Writable()) {
        store_.transactionFailed_ = true;
        return;
    }
    if (store_.Exec("BEGIN IMMEDIATE;", &error)) began_ = true;
    else store_.WriteFailed(sqlite3_extended_errcode(store_.db_), "the start of a transaction", error);
}

KeyValueStore::Transaction::~Transaction() {
    if (!done_) {
        if (store_.transactionDepth_ > 1) store_.transactionFailed_ = true;
        else if (began_) store_.Exec("ROLLBACK;");
    }
    --store_.transactionDepth_;
}

bool KeyValueStore::Transaction::Commit() {
    if (done_) return !store_.transactionFailed_;
    done_ = true;
    if (store_.transactionDepth_ > 1) return !store_.transactionFailed_;
    if (!began_) return false;
    if (store_.transactionFailed_) {
        store_.Exec("ROLLBACK;");
        Log::Error("[KeyValueStore] A write of the action failed: none of its writes is kept.");
        return false;
    }
    std::string error;
    if (store_.Exec("COMMIT;", &error)) return true;
    store_.WriteFailed(sqlite3_extended_errcode(store_.db_), "the commit of a transaction", error);
    store_.Exec("ROLLBACK;");
    return false;
}

fs::path KeyValueStore::DefaultDataDir(const std::string& app) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / app;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / app;
    return fs::current_path() / (app + "-data");
}

namespace {
KeyValueStore*& BoundStore() {
    static KeyValueStore* s = nullptr;
    return s;
}
KeyValueStore& Need() {
    if (!BoundStore()) {
        // A game that runs without a bound store still works; progress just does not persist.
        static KeyValueStore fallback(":memory:");
        Log::Warning("[Prefs] No store bound; using a temporary in-memory store.");
        BoundStore() = &fallback;
    }
    return *BoundStore();
}
}  // namespace

void Prefs::Bind(KeyValueStore* store) { BoundStore() = store; }
KeyValueStore* Prefs::Bound() { return BoundStore(); }
int Prefs::GetInt(std::string_view key, int d) { return Need().GetInt(key, d); }
std::string Prefs::GetString(std::string_view key, std::string_view d) { return Need().GetString(key, d); }
bool Prefs::SetInt(std::string_view key, int v) { return Need().SetInt(key, v); }
bool Prefs::SetString(std::string_view key, std::string_view v) { return Need().SetString(key, v); }
bool Prefs::HasKey(std::string_view key) { return Need().HasKey(key); }
bool Prefs::DeleteKey(std::string_view key) { return Need().DeleteKey(key); }
KeyValueStore& Prefs::Store() { return Need(); }
void Prefs::CheckpointSoon() {
    if (KeyValueStore* s = BoundStore()) s->CheckpointSoon();
}

}  // namespace engine
