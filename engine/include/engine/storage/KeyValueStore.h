#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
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

// Persistent ints and strings by key, one SQLite file. Every set is committed before it returns.
// Commits append to the write-ahead log without waiting for the disk; the log is copied back into
// the file (the only step that waits for the disk) on opening, by CheckpointSoon on a worker thread,
// by that worker whenever the log grows past kCheckpointPages, and when the store closes.
class KeyValueStore {
public:
    using Value = std::variant<std::int64_t, std::string>;

    static constexpr std::chrono::milliseconds kDefaultLockWait{5000};

    // ":memory:" gives a private in-memory store. A damaged file (SQLite finds it corrupt or not a
    // database, it fails its integrity check, or its table is not ours) is moved aside under a name
    // of its own (logged) and a fresh store takes its place. A store held by another program is
    // retried for `lockWait`. Any other failure throws StoreOpenError and touches nothing.
    explicit KeyValueStore(const std::filesystem::path& file, std::chrono::milliseconds lockWait = kDefaultLockWait);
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

    // The log is written back on the calling thread, which waits for the disk (on opening; before the
    // process may be suspended or ended without closing the store).
    void Checkpoint();
    // The log is written back on a worker thread with its own connection, once it holds at least
    // kMinCheckpointPages pages; returns at once (a level ends, the game is paused).
    void CheckpointSoon();
    static constexpr int kMinCheckpointPages = 256;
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
    OpenResult CheckSchema(std::string* error);
    static OpenResult Classify(int sqliteResult);
    void Close();
    std::optional<Value> Get(std::string_view key) const;
    bool Set(std::string_view key, const Value& value);
    // Whether a write may go ahead; false once the store is damaged.
    bool Writable() const { return db_ != nullptr && !damage_; }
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
    int logPages_ = 0;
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
