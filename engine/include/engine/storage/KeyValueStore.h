#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A store that could not be opened for a reason other than damage (in use past the wait, I/O error,
// full disk, read-only, not a file); the file was left exactly as it was.
class StoreOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store is held by another game on the same folder (its lock), past the wait.
class StoreInUseError : public StoreOpenError {
public:
    using StoreOpenError::StoreOpenError;
};

// Persistent ints and strings by key, one SQLite file. Every set is committed before it returns.
// Commits append to the write-ahead log without waiting for the disk; the log is copied back into
// the file (the only step that waits for the disk) on opening, by CheckpointSoon on a worker thread,
// by that worker whenever the log grows past kCheckpointPages, and when the store closes. The worker
// uses the store's own connection, so it writes into the file this store opened, never one found anew
// at its path.
//
// One process at a time: a store opened for writing holds an exclusive lock on its file (flock) for as
// long as it is open; a read-only one takes it shared, so it waits for a game to close.
class KeyValueStore {
public:
    using Value = std::variant<std::int64_t, std::string>;
    enum class Access { ReadWrite, ReadOnly };

    static constexpr std::chrono::milliseconds kDefaultLockWait{5000};
    // The write-ahead log is cut back to this after a write-back, so it cannot keep the disk.
    static constexpr int kJournalSizeLimit = 512 * 1024;

    // ":memory:" gives a private in-memory store. A damaged file (SQLite finds it corrupt or not a
    // database, it fails its integrity check, or its table is not ours) is moved aside under a name
    // of its own (logged) and a fresh store takes its place. A store held by another program, or by
    // another game through the lock, is retried for `lockWait` (then StoreInUseError). Any other
    // failure throws StoreOpenError and touches nothing.
    //
    // ReadOnly never creates, moves, replaces or writes anything: a missing or damaged store throws
    // StoreOpenError, and every write fails.
    explicit KeyValueStore(const std::filesystem::path& file, std::chrono::milliseconds lockWait = kDefaultLockWait,
                           Access access = Access::ReadWrite);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Each write returns whether it was committed; a failure is logged.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Set once a write finds the open store damaged (SQLite reports it corrupt or not a database),
    // with SQLite's reason: logged once, and from then on every write fails without touching the file,
    // which is no longer written back either, so the next start finds it as it was (and moves it aside).
    const std::optional<std::string>& damage() const { return damage_; }
    // Set at the first write that fails for a reason that may pass (no room on the disk, an I/O
    // error), with its reason. Later writes are still tried, so saving resumes once room returns;
    // what failed in between is lost. A write that fails for room also writes the log back and cuts
    // it short, so that the log gives back the room it holds.
    const std::optional<std::string>& writeFailure() const { return writeFailure_; }
    // Whether the last write tried failed that way.
    bool failingNow() const { return failingNow_; }
    // Set once the file at the store's path is found not to be the one opened (deleted, or another
    // put in its place), checked before every commit and write-back: from then on nothing is saved.
    const std::optional<std::string>& replaced() const { return replaced_; }
    // Told, on the thread that writes, when saving starts to fail: the store found damaged or replaced,
    // or a write failing after the last one went through. The kind says which; the text is one English
    // line for a player (a game shows its own words for the kind).
    enum class Trouble { DiskFull, WriteFails, Damaged, Deleted, Replaced };
    void SetTroubleListener(std::function<void(Trouble, const std::string&)> listener) { trouble_ = std::move(listener); }
    bool readOnly() const { return access_ == Access::ReadOnly; }

    // The log is written back on the calling thread, which waits for the disk (on opening; before the
    // process may be suspended or ended without closing the store; a build without threads calls it
    // from the frame where CheckpointSoon would hand it to the worker).
    void Checkpoint();
    // The log is synced and written back on the worker thread, through this store's connection, when
    // it holds any commit not yet written back; returns at once. A level won is durable once it is done.
    void CheckpointSoon();
    static constexpr int kCheckpointPages = 1000;
    // Write-backs finished by the worker so far.
    int backgroundCheckpoints() const;

    std::map<std::string, Value> All() const;
    // Replaces the whole content in one transaction; nothing changes if it fails.
    bool ReplaceAll(const std::map<std::string, Value>& values, std::string* error = nullptr);

    const std::filesystem::path& path() const { return path_; }
    // Set when opening had to move a damaged file aside.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

    // The program's data folder: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
    static std::filesystem::path DefaultDataDir(const std::string& app);

    // One action's writes, committed together or not at all. Writes made while one is open go into it;
    // one opened inside another joins it, and the outermost decides. Not committed (or a write in it
    // failed): everything since the outermost began is rolled back when it closes.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Whether the writes are (or, inside another, will be unless it fails) committed; a failure is logged.
        bool Commit();

    private:
        KeyValueStore& store_;
        bool began_ = false;  // this one opened the SQLite transaction
        bool done_ = false;
    };

private:
    enum class OpenResult { Ok, Damaged, Busy, Failed };
    OpenResult Open(std::string* error, std::chrono::milliseconds busyTimeout);
    OpenResult OpenReadOnly(std::string* error, std::chrono::milliseconds busyTimeout);
    // The one-game lock; the only part a build without file locks replaces. False (with `why`) while
    // another process holds it.
    bool TakeLock(std::string* why);
    void ReleaseLock();
    // Whether the file at path_ is still the one opened; the first time it is not, saving stops.
    bool StillOurs();
    // The write-back itself, on whichever thread calls it; skipped when the file was replaced.
    bool WriteBack();
    // After a write failed for room: the log written back and truncated.
    void ReclaimRoom();
    void WriteSucceeded();
    void Tell(Trouble kind, const std::string& text);
    // The full integrity check, then the schema: what both ways of opening ask of a file.
    OpenResult CheckIntegrity(std::string* error);
    OpenResult CheckSchema(std::string* error);
    static OpenResult Classify(int sqliteResult);
    void Close();
    void CloseConnection();
    void RequestWriteBack();
    std::optional<Value> Get(std::string_view key) const;
    bool Set(std::string_view key, const Value& value);
    // Whether a write may go ahead; false once the store is damaged.
    bool Writable() const { return db_ != nullptr && !damage_ && !replaced_ && access_ == Access::ReadWrite; }
    // Logs a failed write of `what`; a damaged store is marked as such.
    void WriteFailed(int sqliteResult, std::string_view what, const std::string& message);
    bool Exec(const char* sql, std::string* error = nullptr) const;
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);

    class Checkpointer;
    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    // Prepared once per connection; reset after every use, so no read stays open between calls.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::unique_ptr<Checkpointer> checkpointer_;
    std::optional<std::string> damage_;
    std::optional<std::string> writeFailure_;
    std::optional<std::string> replaced_;
    std::function<void(Trouble, const std::string&)> trouble_;
    Access access_ = Access::ReadWrite;
    bool failingNow_ = false;
    bool reclaimRoom_ = false;
    int lockFd_ = -1;
    // The file opened, as stat gives it; compared with what is at path_ before commits.
    std::uint64_t device_ = 0, inode_ = 0;
    bool identityKnown_ = false;
    // Read by the worker: the write-back stops once saving has.
    std::atomic<bool> stopped_{false};
    int logPages_ = 0;      // the log's length at the last commit; 0 once a write-back was asked for
    int logPagesSeen_ = 0;  // the same, kept to see the log start over
    int transactionDepth_ = 0;
    bool transactionFailed_ = false;
    int nextCheckpointAt_ = kCheckpointPages;
};

// The game's access point to the current store (set up by the program or a test).
class Prefs {
public:
    static void Bind(KeyValueStore* store);
    static KeyValueStore* Bound();
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetInt(std::string_view key, int value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    // The bound store (the temporary one when none is bound), for a Transaction over the game's writes.
    static KeyValueStore& Store();
    // KeyValueStore::CheckpointSoon on the bound store: a moment when waiting for the disk would be
    // noticed least (a level was won, the game went to the background).
    static void CheckpointSoon();
};

}  // namespace engine
