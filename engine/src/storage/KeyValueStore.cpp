#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The worker that writes the log back through the store's own connection (opened serialized, so the
// frame thread's calls and the worker's take turns): a passive checkpoint, which never blocks the
// frame thread's commits for longer than the copy, and never a file opened anew by its path.
class KeyValueStore::Checkpointer {
public:
    explicit Checkpointer(KeyValueStore& store) : store_(store), thread_([this] { Run(); }) {}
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
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return requested_ || stop_; });
            if (stop_) break;
            requested_ = false;
            lock.unlock();
            if (store_.WriteBack()) ++done_;
            lock.lock();
        }
    }

    KeyValueStore& store_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stop_ = false;
    std::atomic<int> done_{0};
    std::thread thread_;  // last: starts once everything above is ready
};

KeyValueStore::KeyValueStore(const fs::path& file, std::chrono::milliseconds lockWait, Access access)
    : path_(file), access_(access) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + lockWait;
    if (!IsMemory(path_)) {
        std::string why;
        while (!TakeLock(&why)) {
            if (lockFd_ == -2) {  // no lock can be had at all (no such file, the folder cannot be made)
                lockFd_ = -1;
                break;
            }
            if (Clock::now() >= deadline)
                throw StoreInUseError("the save " + path_.string() + " is in use by another game (" + why +
                                      "); close that one first. The save was left as it was");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // Each try leaves the waiting to SQLite for a while; a fresh connection also gets past the busy
    // cases its handler does not wait on.
    const auto slice = std::min(lockWait, std::chrono::milliseconds(1000));
    auto open = [&](std::string* error, std::chrono::milliseconds busy) {
        return access_ == Access::ReadOnly ? OpenReadOnly(error, busy) : Open(error, busy);
    };
    std::string error;
    OpenResult result = open(&error, slice);
    while (result == OpenResult::Busy && Clock::now() < deadline) {
        CloseConnection();  // the lock stays held
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        result = open(&error, slice);
    }
    if (result == OpenResult::Ok) return;
    if (access_ == Access::ReadOnly) {
        Close();
        const std::string why = result == OpenResult::Busy      ? "it is in use by another program (" + error + ")"
                                : result == OpenResult::Damaged ? "it is damaged (" + error + ")"
                                                                : error;
        throw StoreOpenError("the save store " + path_.string() + " cannot be read: " + why + "; it was left as it was");
    }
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
    CloseConnection();
    // Keep the damaged file for inspection rather than deleting a player's progress outright.
    std::error_code ec;
    const std::optional<fs::path> aside = MoveAside(path_, ec);
    if (!aside) {
        Close();
        throw StoreOpenError("the save store " + path_.string() + " cannot be used (" + error +
                             ") and could not be moved aside (" + ec.message() + "); it was left as it was");
    }
    movedAside_ = aside;
    Log::Error("[KeyValueStore] Save store " + path_.string() + " could not be used (" + error +
               "); moved aside to " + aside->string() + " and started a fresh one.");
    // The lock goes over to the fresh file before the moved one's is let go, so no game waiting for
    // it can slip in between.
    const int movedFd = lockFd_;
    lockFd_ = -1;
    std::string why;
    const bool locked = TakeLock(&why);
    if (movedFd >= 0) ::close(movedFd);
    if (!locked && lockFd_ != -2) {
        Close();
        throw StoreInUseError("the save " + path_.string() + " is in use by another game (" + why +
                              "); close that one first. The damaged one is kept as " + aside->string());
    }
    if (lockFd_ == -2) lockFd_ = -1;
    std::string freshError;
    if (Open(&freshError, lockWait) != OpenResult::Ok) {
        Close();
        throw StoreOpenError("a fresh save store " + path_.string() + " cannot be created: " + freshError +
                             " (the damaged one is kept as " + aside->string() + ")");
    }
}

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::CloseConnection() {
    checkpointer_.reset();  // the worker stops before the connection it uses goes
    for (sqlite3_stmt** s : {&get_, &set_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);  // the last connection: closing writes the log back
    db_ = nullptr;
    identityKnown_ = false;
}

void KeyValueStore::Close() {
    CloseConnection();
    ReleaseLock();  // after the write-back on closing: the next game finds the log written back
}

// flock on the store file itself, not SQLite's own locks: those last a transaction, and a second game
// would read the save at its start and then write its whole stale profile over the first game's
// progress. flock and SQLite's POSIX locks do not meet; the descriptor is closed only after SQLite's
// own, as closing any descriptor of the file drops the process's POSIX locks on it.
bool KeyValueStore::TakeLock(std::string* why) {
    if (lockFd_ < 0) {
        if (access_ == Access::ReadOnly) {
            lockFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        } else {
            std::error_code ec;
            if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
            lockFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        }
        struct stat st {};
        // Nothing to lock (no file, a folder, a link): the open says why it fails.
        if (lockFd_ >= 0 && (::fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(lockFd_);
            lockFd_ = -1;
        }
        if (lockFd_ < 0) {
            lockFd_ = -2;
            return false;
        }
    }
    const int kind = access_ == Access::ReadOnly ? LOCK_SH : LOCK_EX;
    if (::flock(lockFd_, kind | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without flock: nothing to hold, nothing to wait for.
            ::close(lockFd_);
            lockFd_ = -2;
            return false;
        }
        *why = "another process holds its lock";
        return false;
    }
    // The holder before may have moved the file aside and made a fresh one: the lock must be the
    // file at the path.
    struct stat held {}, atPath {};
    if (::fstat(lockFd_, &held) == 0 && ::stat(path_.c_str(), &atPath) == 0 && held.st_dev == atPath.st_dev &&
        held.st_ino == atPath.st_ino)
        return true;
    ::close(lockFd_);
    lockFd_ = -1;
    *why = "the file was replaced while waiting";
    return false;
}

void KeyValueStore::ReleaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing lets the lock go
    lockFd_ = -1;
}

bool KeyValueStore::StillOurs() {
    if (replaced_) return false;
    if (!identityKnown_ || IsMemory(path_) || access_ == Access::ReadOnly) return true;
    struct stat now {};
    std::string what;
    if (::stat(path_.c_str(), &now) != 0) what = "was deleted";
    else if (static_cast<std::uint64_t>(now.st_dev) != device_ || static_cast<std::uint64_t>(now.st_ino) != inode_)
        what = "was replaced by another file";
    if (what.empty()) return true;
    replaced_ = what;
    stopped_ = true;
    checkpointer_.reset();
    // The log holds this file's commits: written back into the file this connection has open (wherever
    // it went) and cut to nothing, so that no later start replays it into the file now at the path.
    sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    Log::Error("[KeyValueStore] Save store " + path_.string() + " " + what +
               " while the game had it open: nothing more is saved, so that it is not mixed with the file there now.");
    Tell(what == "was deleted" ? Trouble::Deleted : Trouble::Replaced, "The save file " + what + ": progress is no longer saved");
    return false;
}

bool KeyValueStore::WriteBack() {
    if (!db_ || stopped_ || IsMemory(path_)) return false;
    if (identityKnown_) {
        struct stat now {};
        if (::stat(path_.c_str(), &now) != 0 || static_cast<std::uint64_t>(now.st_dev) != device_ ||
            static_cast<std::uint64_t>(now.st_ino) != inode_)
            return false;  // the frame thread finds it at its next commit and stops saving
    }
    // The frame thread may be inside a transaction for a moment: try again shortly.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        if ((rc & 0xFF) != SQLITE_LOCKED && (rc & 0xFF) != SQLITE_BUSY) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (stopped_) return false;
    }
    return false;
}

void KeyValueStore::ReclaimRoom() {
    reclaimRoom_ = false;
    if (!db_ || transactionDepth_ > 0 || stopped_ || IsMemory(path_)) return;
    sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void KeyValueStore::WriteSucceeded() {
    if (!failingNow_) return;
    failingNow_ = false;
    Log::Info("[KeyValueStore] Save store " + path_.string() + " takes saves again.");
}

void KeyValueStore::Tell(Trouble kind, const std::string& text) {
    if (trouble_) trouble_(kind, text);
}

int KeyValueStore::OnCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<KeyValueStore*>(self);
#ifdef __EMSCRIPTEN__
    // The page copies the files into the browser's database after every commit.
    EM_ASM({ if (Module.onStoreCommit) Module.onStoreCommit(); });
#endif
    if (pages < store->logPagesSeen_) store->nextCheckpointAt_ = kCheckpointPages;  // the log started over
    store->logPagesSeen_ = pages;
    store->logPages_ = pages;
    // Under a steady stream of saves a passive write-back never catches up in full, and the log keeps
    // its length: ask again only after another quarter of the limit, not at every commit.
    if (pages >= store->nextCheckpointAt_) {
        store->nextCheckpointAt_ = pages + kCheckpointPages / 4;
        store->RequestWriteBack();  // inside the commit: no check that could stop the worker here
    }
    return SQLITE_OK;
}

void KeyValueStore::Checkpoint() {
    if (!Writable() || IsMemory(path_) || !StillOurs()) return;
    if (WriteBack()) logPages_ = 0;
}

void KeyValueStore::CheckpointSoon() {
    // Nothing since the last write-back: the disk is not asked to wait for nothing.
    if (!Writable() || IsMemory(path_) || logPages_ == 0 || !StillOurs()) return;
    RequestWriteBack();
}

void KeyValueStore::RequestWriteBack() {
    logPages_ = 0;
#ifdef __EMSCRIPTEN__
    // No threads in the page: the log is written back here, on the frame.
    if (WriteBack()) logPages_ = 0;
    return;
#endif
    if (!checkpointer_) checkpointer_ = std::make_unique<Checkpointer>(*this);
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
    // Serialized: the write-back worker uses this connection too.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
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
    if (const OpenResult r = CheckIntegrity(error); r != OpenResult::Ok) return r;
    if (!IsMemory(path_)) {
        if (const OpenResult r = exec("PRAGMA journal_mode=WAL;"); r != OpenResult::Ok) return r;
    }
    if (const OpenResult r = exec("PRAGMA synchronous=NORMAL;"); r != OpenResult::Ok) return r;
    {
        const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit) + ";";
        if (const OpenResult r = exec(limit.c_str()); r != OpenResult::Ok) return r;
    }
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
        // The file as opened; a file put at the path later is someone else's.
        struct stat opened {};
        if (::stat(path_.c_str(), &opened) == 0) {
            device_ = static_cast<std::uint64_t>(opened.st_dev);
            inode_ = static_cast<std::uint64_t>(opened.st_ino);
            identityKnown_ = true;
        }
        // Replaces SQLite's automatic checkpoint, which would wait for the disk inside a frame's commit.
        sqlite3_wal_hook(db_, &KeyValueStore::OnCommit, this);
        // Before any frame: a new file gets its header (which says "WAL" to the worker's connection)
        // and a log left by a crash goes back into the file.
        Checkpoint();
    }
    return OpenResult::Ok;
}

// For reading only: no folder, file, log or table is made, and a damaged file is only reported.
KeyValueStore::OpenResult KeyValueStore::OpenReadOnly(std::string* error, std::chrono::milliseconds busyTimeout) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        *error = "there is no save store there";
        return OpenResult::Failed;
    }
    if (!fs::is_regular_file(path_, ec)) {
        *error = "it is not a regular file";
        return OpenResult::Failed;
    }
    auto failed = [&](int rc) {
        *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return Classify(db_ ? sqlite3_extended_errcode(db_) : rc);
    };
    auto open = [&](const std::string& name, int extra) {
        const int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX | extra, nullptr);
        if (rc != SQLITE_OK) return rc;
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
        return sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    };
    int rc = open(path_.string(), 0);
    // A store on a read-only disk: SQLite cannot make the index it shares with writers. With no log
    // beside it nothing can be writing there, and the file alone is the whole save.
    const fs::path wal = path_.string() + "-wal";
    if ((rc & 0xFF) == SQLITE_CANTOPEN && (!fs::exists(wal, ec) || fs::file_size(wal, ec) == 0)) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        std::string uri = "file:";
        for (const char c : path_.string()) {
            if (c == '%' || c == '?' || c == '#') {
                static const char* hex = "0123456789ABCDEF";
                uri += '%';
                uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                uri += hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                uri += c;
            }
        }
        rc = open(uri + "?immutable=1", SQLITE_OPEN_URI);
    }
    if (rc != SQLITE_OK) return failed(rc);
    if (const OpenResult r = CheckIntegrity(error); r != OpenResult::Ok) return r;
    // An empty file is an empty store: it has no table to read yet.
    Stmt table(db_, "SELECT count(*) FROM sqlite_master WHERE name = 'kv';");
    if (!table || sqlite3_step(table.s) != SQLITE_ROW) return failed(sqlite3_extended_errcode(db_));
    if (sqlite3_column_int(table.s, 0) == 0) return OpenResult::Ok;
    if (sqlite3_prepare_v3(db_, "SELECT value FROM kv WHERE key = ?1;", -1, SQLITE_PREPARE_PERSISTENT, &get_, nullptr) !=
        SQLITE_OK)
        return failed(sqlite3_extended_errcode(db_));
    return OpenResult::Ok;
}

// Our table or nothing at all; a file of someone else's tables, a "kv" of other columns, or a trigger
// on it would take every save and keep none. SQLite's own tables (statistics, key indexes) belong to
// any store. Entries are judged by name and by the table's real columns, never by their recorded
// type, which a damaged schema can misstate.
KeyValueStore::OpenResult KeyValueStore::CheckIntegrity(std::string* error) {
    auto failed = [&] {
        *error = sqlite3_errmsg(db_);
        return Classify(sqlite3_extended_errcode(db_));
    };
    {
        Stmt check(db_, "PRAGMA integrity_check;");
        if (!check) return failed();
        if (sqlite3_step(check.s) != SQLITE_ROW) return failed();
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            *error = std::string("integrity check: ") + (verdict ? verdict : "?");
            return OpenResult::Damaged;
        }
    }
    return CheckSchema(error);
}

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
        const bool passing = primary == SQLITE_FULL || primary == SQLITE_IOERR;
        // A full disk fails saves until room returns, and a nearly full one lets some through: one
        // line for all of them, the first, not one each.
        if (!passing || !writeFailure_)
            Log::Error("[KeyValueStore] Write of " + std::string(what) + " failed: " + message +
                       (passing ? "; saves fail until this passes" : ""));
        if (passing) {
            if (!writeFailure_) writeFailure_ = message;
            if (primary == SQLITE_FULL) reclaimRoom_ = true;
            if (!failingNow_) {
                failingNow_ = true;
                if (primary == SQLITE_FULL) Tell(Trouble::DiskFull, "The disk is full: progress is not being saved");
                else Tell(Trouble::WriteFails, "The save file cannot be written: progress is not being saved");
            }
        }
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
    stopped_ = true;
    Log::Error("[KeyValueStore] Save store " + path_.string() + " is damaged (" + message + ", writing " +
               std::string(what) + "): nothing more is saved until the game starts again, and the file is left " +
               "as it is for that start to check and move aside.");
    Tell(Trouble::Damaged, "The save file is damaged: progress is no longer saved");
}

bool KeyValueStore::Set(std::string_view key, const Value& value) {
    // Outside a transaction the write is its own commit; inside one, the commit checks.
    if (!set_ || !Writable() || (transactionDepth_ == 0 && !StillOurs())) {
        if (transactionDepth_ > 0) transactionFailed_ = true;
        return false;
    }
    {
        const Reset reset{set_};
        BindText(set_, 1, key);
        if (const auto* i = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(set_, 2, *i);
        else BindText(set_, 2, std::get<std::string>(value));
        if (const int rc = sqlite3_step(set_); rc != SQLITE_DONE) {
            WriteFailed(sqlite3_extended_errcode(db_), "key " + std::string(key), sqlite3_errmsg(db_));
        } else {
            if (transactionDepth_ == 0) WriteSucceeded();
            return true;
        }
    }
    if (reclaimRoom_) ReclaimRoom();
    return false;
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
    if (!delete_ || !Writable() || (transactionDepth_ == 0 && !StillOurs())) {
        if (transactionDepth_ > 0) transactionFailed_ = true;
        return false;
    }
    {
        const Reset reset{delete_};
        BindText(delete_, 1, key);
        if (sqlite3_step(delete_) == SQLITE_DONE) {
            if (transactionDepth_ == 0) WriteSucceeded();
            return true;
        }
        WriteFailed(sqlite3_extended_errcode(db_), "the removal of key " + std::string(key), sqlite3_errmsg(db_));
    }
    if (reclaimRoom_) ReclaimRoom();
    return false;
}

bool KeyValueStore::DeleteAll() {
    if (!Writable() || (transactionDepth_ == 0 && !StillOurs())) {
        if (transactionDepth_ > 0) transactionFailed_ = true;
        return false;
    }
    std::string error;
    if (Exec("DELETE FROM kv;", &error)) {
        if (transactionDepth_ == 0) WriteSucceeded();
        return true;
    }
    WriteFailed(sqlite3_extended_errcode(db_), "the removal of every key", error);
    if (reclaimRoom_) ReclaimRoom();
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
    if (access_ == Access::ReadOnly) return fail("the store is open for reading only");
    if (!StillOurs()) return fail("the save file " + *replaced_);
    // A damaged store found on the way is marked like any other write's; the rollback leaves it as it was.
    auto failWrite = [&](const std::string& what) {
        const int rc = sqlite3_extended_errcode(db_);
        WriteFailed(rc, "the whole content", what);
        fail(what);
        if (reclaimRoom_) ReclaimRoom();
        return false;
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
    if (!StillOurs()) return fail("the save file " + *replaced_);
    if (!Exec("COMMIT;", &err)) return failWrite(err);
    WriteSucceeded();
    return true;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store) : store_(store) {
    if (store_.transactionDepth_++ > 0) return;
    store_.transactionFailed_ = false;
    std::string error;
    if (!store_.Writable() || !store_.StillOurs()) {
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
    if (--store_.transactionDepth_ == 0 && store_.reclaimRoom_) store_.ReclaimRoom();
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
    if (!store_.StillOurs()) {
        store_.Exec("ROLLBACK;");
        return false;
    }
    std::string error;
    if (store_.Exec("COMMIT;", &error)) {
        store_.WriteSucceeded();
        return true;
    }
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
