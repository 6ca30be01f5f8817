#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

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

KeyValueStore::KeyValueStore(const fs::path& file) : path_(file) {
    std::string error;
    if (Open(&error)) return;
    if (db_) {
        // SQLite deletes the write-ahead log when the last connection closes, even of a file it could
        // not read; keep it, it may hold the newest commits.
        int keep = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    Close();
    if (IsMemory(path_)) {
        Log::Error("[KeyValueStore] Cannot open in-memory store: " + error);
        return;
    }
    // Keep the damaged file for inspection rather than deleting a player's progress outright.
    const fs::path aside = path_.string() + ".broken-" + Timestamp();
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::Error("[KeyValueStore] Save store " + path_.string() + " could not be used (" + error +
                   ") nor moved aside (" + ec.message() + ").");
    } else {
        movedAside_ = aside;
        // The write-ahead log may hold the newest commits: it goes with the file, so the pair can still
        // be opened together; a stale one left in place would be replayed into the fresh store.
        fs::rename(path_.string() + "-wal", aside.string() + "-wal", ec);
        fs::remove(path_.string() + "-wal", ec);
        fs::remove(path_.string() + "-shm", ec);
        Log::Error("[KeyValueStore] Save store " + path_.string() + " could not be used (" + error +
                   "); moved aside to " + aside.string() + " and started a fresh one.");
    }
    if (!Open(&error)) {
        Close();
        Log::Error("[KeyValueStore] Fresh store failed too (" + error + "); progress is kept in memory only.");
        path_ = ":memory:";
        Open(&error);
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
    if (db_ && !IsMemory(path_)) sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void KeyValueStore::CheckpointSoon() {
    // A short log costs little to keep, and every write-back's flush to disk stalls other writers on
    // the same disk, this process's frame thread included.
    if (!db_ || IsMemory(path_) || logPages_ < kMinCheckpointPages) return;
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

bool KeyValueStore::Open(std::string* error) {
    if (!IsMemory(path_)) {
        std::error_code ec;
        if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path_.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!IsMemory(path_) && !Exec("PRAGMA journal_mode=WAL;", error)) return false;
    if (!Exec("PRAGMA synchronous=NORMAL;", error)) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);", error)) return false;
    Stmt check(db_, "PRAGMA quick_check;");
    if (!check || sqlite3_step(check.s) != SQLITE_ROW) {
        *error = sqlite3_errmsg(db_);
        return false;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        *error = std::string("integrity check: ") + (verdict ? verdict : "?");
        return false;
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT value FROM kv WHERE key = ?1;"},
        {&set_, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;"},
        {&delete_, "DELETE FROM kv WHERE key = ?1;"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    if (!IsMemory(path_)) {
        // Replaces SQLite's automatic checkpoint, which would wait for the disk inside a frame's commit.
        sqlite3_wal_hook(db_, &KeyValueStore::OnCommit, this);
        // Before any frame: a new file gets its header (which says "WAL" to the worker's connection)
        // and a log left by a crash goes back into the file.
        Checkpoint();
    }
    return true;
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

void KeyValueStore::Set(std::string_view key, const Value& value) {
    if (!set_) return;
    const Reset reset{set_};
    BindText(set_, 1, key);
    if (const auto* i = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(set_, 2, *i);
    else BindText(set_, 2, std::get<std::string>(value));
    if (sqlite3_step(set_) != SQLITE_DONE)
        Log::Error("[KeyValueStore] Write of key " + std::string(key) + " failed: " + sqlite3_errmsg(db_));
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

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, Value{static_cast<std::int64_t>(value)}); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, Value{std::string(value)}); }
bool KeyValueStore::HasKey(std::string_view key) const { return Get(key).has_value(); }

void KeyValueStore::DeleteKey(std::string_view key) {
    if (!delete_) return;
    const Reset reset{delete_};
    BindText(delete_, 1, key);
    sqlite3_step(delete_);
}

void KeyValueStore::DeleteAll() {
    if (db_) Exec("DELETE FROM kv;");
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
    if (!Exec("BEGIN IMMEDIATE;", &err)) return fail(err);
    if (!Exec("DELETE FROM kv;", &err)) return fail(err);
    Stmt q(db_, "INSERT INTO kv(key, value) VALUES(?1, ?2);");
    if (!q) return fail(sqlite3_errmsg(db_));
    for (const auto& [key, value] : values) {
        sqlite3_reset(q.s);
        q.Text(1, key);
        if (const auto* i = std::get_if<std::int64_t>(&value)) q.Int(2, *i);
        else q.Text(2, std::get<std::string>(value));
        if (sqlite3_step(q.s) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    }
    if (!Exec("COMMIT;", &err)) return fail(err);
    return true;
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
void Prefs::SetInt(std::string_view key, int v) { Need().SetInt(key, v); }
void Prefs::SetString(std::string_view key, std::string_view v) { Need().SetString(key, v); }
bool Prefs::HasKey(std::string_view key) { return Need().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Need().DeleteKey(key); }
void Prefs::CheckpointSoon() {
    if (KeyValueStore* s = BoundStore()) s->CheckpointSoon();
}

}  // namespace engine
