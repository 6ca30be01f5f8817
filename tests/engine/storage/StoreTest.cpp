#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "FaultVfs.h"
#include "support/BuildPaths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
fs::path FuzzSeed(const char* name) { return fs::path(VELMORA_SOURCE_ASSETS).parent_path() / "fuzz/corpus" / name; }
// Writes a database of someone else's making.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
// Another program's connection that keeps every other one out until it is closed.
sqlite3* HoldExclusively(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    return db;
}

class StoreTest : public ::testing::Test {
protected:
    fs::path dir;
    // Every file under the test folder with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            out[e.path().string()] = e.is_regular_file() ? ReadBytes(e.path()) : "<folder>";
        return out;
    }
    void SetUp() override {
        Log::Clear();
        Log::SetConsoleEnabled(false);
        dir = fs::temp_directory_path() / ("velmora-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        Log::SetConsoleEnabled(true);
    }
};
}  // namespace

TEST_F(StoreTest, IntsAndStringsPersistAcrossReopen) {
    const fs::path file = dir / "save.sqlite";
    {
        KeyValueStore s(file);
        EXPECT_EQ(s.GetInt("missing", 7), 7);
        EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
        s.SetInt("gold", 200);
        s.SetString("Data", "{\"gold\":200,\"name\":\"Çağrı ışık\"}");
        s.SetString("empty", "");
        s.SetInt("gold", 250);
        s.SetString("gone", "x");
        s.DeleteKey("gone");
    }
    KeyValueStore s(file);
    EXPECT_EQ(s.GetInt("gold"), 250);
    EXPECT_EQ(s.GetString("Data"), "{\"gold\":200,\"name\":\"Çağrı ışık\"}");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "dflt"), "");
    EXPECT_FALSE(s.HasKey("gone"));
    // A key holds one kind: reading the other kind gives the default.
    EXPECT_EQ(s.GetString("gold", "none"), "none");
    EXPECT_EQ(s.GetInt("Data", -1), -1);
    EXPECT_FALSE(s.movedAside());
}

// Damage SQLite reports, a failed integrity check and a table that is not ours: each is moved aside
// with its bytes as they were, and a fresh store takes its place.
TEST_F(StoreTest, DamagedOrForeignStoresAreMovedAsideIntact) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes", [](const fs::path& f) { WriteBytes(f, "this is not a database, just bytes a bad copy left"); }},
        {"a header of garbage", [](const fs::path& f) { WriteBytes(f, std::string(8192, 'x')); }},
        {"truncated to its first pages",
         [](const fs::path& f) {
             {
                 KeyValueStore s(f);
                 for (int i = 0; i < 400; ++i) s.SetString("LevelData_" + std::to_string(i), std::string(300, 'w'));
             }
             fs::resize_file(f, fs::file_size(f) / 3);
         }},
        {"a table kv of other columns", [](const fs::path& f) { RawSql(f, "CREATE TABLE kv(a, b, c); INSERT INTO kv VALUES(1, 2, 3);"); }},
        {"a table kv keyed by number", [](const fs::path& f) { RawSql(f, "CREATE TABLE kv(key INTEGER PRIMARY KEY, value);"); }},
        {"another program's database", [](const fs::path& f) { RawSql(f, "CREATE TABLE notes(id, body);"); }},
        {"a trigger on our table", [](const fs::path& f) {
             RawSql(f, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                       "CREATE TRIGGER forget AFTER INSERT ON kv BEGIN DELETE FROM kv; END;");
         }},
        {"a foreign table recorded under another type (found by the store fuzzer)", [](const fs::path& f) {
             RawSql(f, "CREATE TABLE kv (a, b, c); PRAGMA writable_schema=ON;"
                       "UPDATE sqlite_master SET type = 'taBle' WHERE name = 'kv';");
         }},
        {"a key index out of step with its table, which SQLite's quick check passes (found by the store fuzzer)",
         [](const fs::path& f) { fs::copy_file(FuzzSeed("store/index_out_of_step.sqlite"), f); }},
        {"a trigger on our table", [](const fs::path& f) {
             RawSql(f, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                       "CREATE TRIGGER forget AFTER INSERT ON kv BEGIN DELETE FROM kv; END;");
         }},
        {"a foreign table recorded under another type (found by the store fuzzer)", [](const fs::path& f) {
             RawSql(f, "CREATE TABLE kv (a, b, c); PRAGMA writable_schema=ON;"
                       "UPDATE sqlite_master SET type = 'taBle' WHERE name = 'kv';");
         }},
        {"a key index out of step with its table (SQLite's quick check passes it)",
         [](const fs::path& f) {
             RawSql(f,
                    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                    "INSERT INTO kv VALUES('Data', 1);"
                    "CREATE TABLE spare (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                    "INSERT INTO spare VALUES('zzz', 2);"
                    "PRAGMA writable_schema=ON;"
                    "UPDATE sqlite_master SET rootpage = (SELECT sum(rootpage) FROM sqlite_master"
                    " WHERE name LIKE 'sqlite_autoindex_%') - rootpage WHERE name LIKE 'sqlite_autoindex_%';");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "save.sqlite";
        c.make(file);
        const std::string before = ReadBytes(file);
        {
            KeyValueStore s(file);
            ASSERT_TRUE(s.movedAside());
            EXPECT_EQ(ReadBytes(*s.movedAside()), before);
            EXPECT_TRUE(Log::Contains("moved aside", LogLevel::Error));
            s.SetInt("gold", 5);
        }
        KeyValueStore again(file);
        EXPECT_EQ(again.GetInt("gold"), 5);
        EXPECT_FALSE(again.movedAside());
    }
}

// An empty file is a store with nothing in it yet, not a damaged one.
TEST_F(StoreTest, AnEmptyFileIsAFreshStore) {
    const fs::path file = dir / "save.sqlite";
    WriteBytes(file, "");
    {
        KeyValueStore s(file);
        EXPECT_FALSE(s.movedAside());
        s.SetInt("gold", 1);
    }
    EXPECT_EQ(KeyValueStore(file).GetInt("gold"), 1);
}

// Two damaged starts within the same second each keep their own copy.
TEST_F(StoreTest, AMovedAsideCopyNeverReplacesAnEarlierOne) {
    const fs::path file = dir / "save.sqlite";
    std::vector<fs::path> kept;
    for (const char* bytes : {"first damaged file", "second damaged file", "third damaged file"}) {
        WriteBytes(file, bytes);
        KeyValueStore s(file);
        ASSERT_TRUE(s.movedAside());
        kept.push_back(*s.movedAside());
    }
    EXPECT_EQ(ReadBytes(kept[0]), "first damaged file");
    EXPECT_EQ(ReadBytes(kept[1]), "second damaged file");
    EXPECT_EQ(ReadBytes(kept[2]), "third damaged file");
}

// Only damage moves a store aside: any other failure to open is a clear error and the file stays.
TEST_F(StoreTest, OtherFailuresToOpenLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        fs::path file;
        std::function<void()> make;
        const char* expected;
    };
    sqlite3* holder = nullptr;
    const std::vector<Case> cases = {
        {"a folder where the file should be", dir / "folder.sqlite",
         [&] { fs::create_directories(dir / "folder.sqlite" / "inner"); }, "not a regular file"},
        {"a file where its folder should be", dir / "plain" / "save.sqlite", [&] { WriteBytes(dir / "plain", "x"); },
         "unable to open"},
        {"held by another program past the wait", dir / "held.sqlite",
         [&] {
             KeyValueStore(dir / "held.sqlite").SetInt("gold", 42);
             holder = HoldExclusively(dir / "held.sqlite");
         },
         "in use by another program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const auto before = Snapshot();
        try {
            KeyValueStore s(c.file, std::chrono::milliseconds(300));
            ADD_FAILURE() << "opened";
        } catch (const StoreOpenError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            EXPECT_NE(message.find("left as it was"), std::string::npos) << message;
        }
        EXPECT_EQ(Snapshot(), before);
    }
    sqlite3_close(holder);
    EXPECT_EQ(KeyValueStore(dir / "held.sqlite").GetInt("gold"), 42);
}

// A store that another program damages while the game has it open (its table pointed past the end
// of the file): the next write fails and says so, the damage is logged once, later writes fail
// without touching anything, and the file and its log stay as they were until the next start moves
// them aside.
TEST_F(StoreTest, DamageFoundByAWriteIsAFailureAndTheFileIsKept) {
    const fs::path file = dir / "save.sqlite";
    const fs::path log = file.string() + "-wal";
    std::string fileBefore, logBefore;
    {
        KeyValueStore s(file);
        ASSERT_TRUE(s.SetInt("gold", 5));
        ASSERT_TRUE(s.SetString("Data", "{}"));
        RawSql(file, "PRAGMA writable_schema=ON; UPDATE sqlite_master SET rootpage = 100000 WHERE tbl_name = 'kv';"
                     "PRAGMA schema_version = 1000;");
        fileBefore = ReadBytes(file);
        logBefore = ReadBytes(log);
        Log::Clear();
        EXPECT_FALSE(s.SetInt("gold", 6));
        ASSERT_TRUE(s.damage());
        EXPECT_FALSE(s.SetString("Data", "{\"gold\":6}"));
        EXPECT_FALSE(s.DeleteKey("gold"));
        EXPECT_FALSE(s.DeleteAll());
        std::string why;
        EXPECT_FALSE(s.ReplaceAll({{"gold", KeyValueStore::Value{std::int64_t{7}}}}, &why));
        EXPECT_NE(why.find("damaged"), std::string::npos) << why;
        s.CheckpointSoon();
        s.Checkpoint();
        std::size_t lines = 0;
        for (const LogEntry& e : Log::Entries()) lines += e.level >= LogLevel::Warning;
        EXPECT_EQ(lines, 1u);
        EXPECT_TRUE(Log::Contains(std::string("Save store ").append(file.string()).append(" is damaged"), LogLevel::Error));
    }
    // Compared whole, not printed: the bytes of a database say nothing in a failure message.
    EXPECT_TRUE(ReadBytes(file) == fileBefore);
    EXPECT_TRUE(ReadBytes(log) == logBefore);
    EXPECT_FALSE(logBefore.empty());

    KeyValueStore again(file);
    ASSERT_TRUE(again.movedAside());
    EXPECT_TRUE(ReadBytes(*again.movedAside()) == fileBefore);
    EXPECT_TRUE(ReadBytes(again.movedAside()->string() + "-wal") == logBefore);
    EXPECT_FALSE(again.damage());
    EXPECT_TRUE(again.SetInt("gold", 1));
}

// A store another program holds for a moment is waited for, not given up on.
TEST_F(StoreTest, AStoreHeldForAMomentIsWaitedFor) {
    const fs::path file = dir / "save.sqlite";
    KeyValueStore(file).SetInt("gold", 42);
    sqlite3* holder = HoldExclusively(file);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_close(holder);
    });
    KeyValueStore s(file, std::chrono::seconds(60));
    release.join();
    EXPECT_FALSE(s.movedAside());
    EXPECT_EQ(s.GetInt("gold"), 42);
}

TEST_F(StoreTest, ReplaceAllIsOneTransaction) {
    KeyValueStore s(dir / "save.sqlite");
    s.SetInt("old", 1);
    std::map<std::string, KeyValueStore::Value> values{{"a", std::int64_t{3}}, {"b", std::string("text")}};
    ASSERT_TRUE(s.ReplaceAll(values));
    EXPECT_FALSE(s.HasKey("old"));
    EXPECT_EQ(s.All(), values);
}

// An action's writes land together or not at all, however its transactions nest.
TEST_F(StoreTest, ATransactionKeepsAllItsWritesOrNone) {
    const fs::path file = dir / "save.sqlite";
    {
        KeyValueStore s(file);
        s.SetInt("gold", 10);
        {
            KeyValueStore::Transaction buy(s);
            s.SetInt("gold", 0);
            s.SetString("Data", "{\"boosters\":1}");
            EXPECT_EQ(s.GetInt("gold"), 0);  // its own writes read back before the commit
        }
        EXPECT_EQ(s.GetInt("gold"), 10);
        EXPECT_FALSE(s.HasKey("Data"));
        {
            KeyValueStore::Transaction outer(s);
            s.SetInt("gold", 1);
            {
                KeyValueStore::Transaction inner(s);
                s.SetInt("bonus", 2);
            }  // an inner part left uncommitted spoils the whole
            EXPECT_FALSE(outer.Commit());
        }
        EXPECT_EQ(s.GetInt("gold"), 10);
        EXPECT_FALSE(s.HasKey("bonus"));
        {
            KeyValueStore::Transaction outer(s);
            s.SetInt("gold", 3);
            {
                KeyValueStore::Transaction inner(s);
                s.SetInt("bonus", 4);
                EXPECT_TRUE(inner.Commit());
            }
            EXPECT_TRUE(outer.Commit());
        }
        EXPECT_TRUE(Log::Contains("A write of the action failed", LogLevel::Error));
    }
    KeyValueStore s(file);
    EXPECT_EQ(s.GetInt("gold"), 3);
    EXPECT_EQ(s.GetInt("bonus"), 4);
}

// A set is committed when it returns: a process that dies right after it (no close, no checkpoint)
// leaves the value readable by the next run.
TEST_F(StoreTest, ASetSurvivesTheProcessDyingRightAfterIt) {
    const fs::path file = dir / "save.sqlite";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* s = new KeyValueStore(file);  // never closed: the process just ends
        s->SetInt("gold", 321);
        s->SetString("Data", "{\"lastLevel\":4}");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(fs::exists(dir / "save.sqlite-wal"));  // the commits are still in the log
    KeyValueStore s(file);
    EXPECT_EQ(s.GetInt("gold"), 321);
    EXPECT_EQ(s.GetString("Data"), "{\"lastLevel\":4}");
    EXPECT_FALSE(s.movedAside());
}

// Killed at any moment, while the worker writes the log back or not, a process loses no save that had
// returned: the child reports each save after it returns; the parent kills it after a varying number.
TEST_F(StoreTest, AKilledProcessLosesNoSaveThatReturned) {
    const fs::path file = dir / "save.sqlite";
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            auto* s = new KeyValueStore(file);
            int n = s->GetInt("counter");
            const std::string blob(2000, static_cast<char>('a' + round % 26));
            for (;;) {
                ++n;
                s->SetString("blob", blob + std::to_string(n));
                s->SetInt("counter", n);
                if (n % 25 == 0) s->CheckpointSoon();
                if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(1);
            }
        }
        ::close(fds[1]);
        int acknowledged = 0;
        for (int i = 0, want = 20 + round * 37 % 200; i < want; ++i) {
            int v = 0;
            if (::read(fds[0], &v, sizeof v) != sizeof v) break;
            acknowledged = v;
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(fds[0]);
        KeyValueStore s(file);
        ASSERT_FALSE(s.movedAside()) << "round " << round;
        const int counter = s.GetInt("counter");
        ASSERT_GE(counter, acknowledged) << "round " << round;
        // Killed between the two saves, the blob is one ahead.
        const int blob = std::stoi(s.GetString("blob").substr(2000));
        EXPECT_TRUE(blob == counter || blob == counter + 1) << "round " << round << ": " << blob << " " << counter;
    }
}

// A damaged file is moved aside together with its write-ahead log; the fresh store starts empty.
TEST_F(StoreTest, MovingAsideTakesTheLogAlongAndStartsClean) {
    const fs::path file = dir / "save.sqlite";
    {
        KeyValueStore s(file);
        s.SetInt("gold", 9);
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << std::string(8192, 'x');  // two pages of garbage where the header should be
    }
    { std::ofstream(dir / "save.sqlite-wal", std::ios::binary) << "stale log"; }
    {
        KeyValueStore s(file);
        ASSERT_TRUE(s.movedAside());
        EXPECT_TRUE(fs::exists(s.movedAside()->string() + "-wal"));
        EXPECT_FALSE(s.HasKey("gold"));
        s.SetInt("gold", 1);
    }
    EXPECT_EQ(KeyValueStore(file).GetInt("gold"), 1);
}

namespace {
// Polls the worker's count; the write-back itself is asynchronous.
// The worker waits for the disk, which a busy machine can make slow: the wait is generous and ends as
// soon as the write-back is seen.
bool WaitForCheckpoints(const KeyValueStore& s, int atLeast) {
    for (int i = 0; i < 6000 && s.backgroundCheckpoints() < atLeast; ++i) ::usleep(10'000);
    return s.backgroundCheckpoints() >= atLeast;
}
// The database file alone, without its log: what a write-back has put there.
KeyValueStore FileWithoutLog(const fs::path& file, const fs::path& copy) {
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    return KeyValueStore(copy);
}
}  // namespace

// Commits never copy the log back themselves; the worker does when asked (a level won: what it saved
// is then on the disk, whatever the log's length), not again when nothing was committed since, and on
// its own once the log passes its size limit. Either way the values reach the database file.
TEST_F(StoreTest, TheWorkerWritesTheLogBackWhenAskedAndWhenItGrows) {
    const fs::path file = dir / "save.sqlite";
    KeyValueStore s(file);
    std::string big(3000, 'x');  // a page a save at least; SQLite writes nothing for an unchanged value
    int saves = 0;
    auto save = [&](int n) {
        for (int i = 0; i < n; ++i, ++saves) {
            big[static_cast<std::size_t>(saves) % big.size()] = static_cast<char>('a' + saves % 26);
            s.SetString("big" + std::to_string(saves % 50), big);
        }
    };
    s.SetString("LevelData_1", "[\"cat\"]");
    EXPECT_FALSE(FileWithoutLog(file, dir / "a.sqlite").HasKey("LevelData_1"));  // only in the log so far
    s.CheckpointSoon();
    ASSERT_TRUE(WaitForCheckpoints(s, 1));
    EXPECT_EQ(FileWithoutLog(file, dir / "b.sqlite").GetString("LevelData_1"), "[\"cat\"]");
    s.CheckpointSoon();  // nothing new: the disk is not asked again
    ::usleep(50'000);
    EXPECT_EQ(s.backgroundCheckpoints(), 1);

    save(KeyValueStore::kCheckpointPages + 200);
    s.SetInt("last", 7);
    EXPECT_TRUE(WaitForCheckpoints(s, 2));
    EXPECT_EQ(s.GetInt("last"), 7);
    EXPECT_EQ(s.GetString("big0").size(), big.size());
}

// One game per store: while one has it open, another waits for it and then is refused as in use,
// for writing and for reading alike; once the first closes, the next one gets it.
TEST_F(StoreTest, AStoreOpenInOneGameIsRefusedToAnotherUntilItCloses) {
    const fs::path file = dir / "save.sqlite";
    auto first = std::make_unique<KeyValueStore>(file);
    ASSERT_TRUE(first->SetInt("gold", 42));
    for (const auto access : {KeyValueStore::Access::ReadWrite, KeyValueStore::Access::ReadOnly}) {
        try {
            KeyValueStore second(file, std::chrono::milliseconds(200), access);
            ADD_FAILURE() << "opened while in use";
        } catch (const StoreInUseError& e) {
            EXPECT_NE(std::string(e.what()).find("in use by another game"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(first->GetInt("gold"), 42);
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        first.reset();
    });
    KeyValueStore next(file, std::chrono::seconds(60));  // waited for, not refused
    closer.join();
    EXPECT_EQ(next.GetInt("gold"), 42);
    EXPECT_TRUE(next.SetInt("gold", 43));
}

// Reading only never makes, moves or writes anything; a store it cannot read is an error, not an
// empty store.
TEST_F(StoreTest, AReadOnlyStoreChangesNothingAndRefusesWhatItCannotRead) {
    {
        KeyValueStore s(dir / "good.sqlite");
        s.SetInt("gold", 7);
        s.SetString("Data", "{}");
    }
    WriteBytes(dir / "bad.sqlite", std::string(8192, 'x'));
    struct Case {
        const char* what;
        fs::path file;
        const char* error;  // "" when it opens
    };
    const Case cases[] = {
        {"a store", dir / "good.sqlite", ""},
        {"no store at all", dir / "typo" / "save.sqlite", "there is no save store there"},
        {"a damaged store", dir / "bad.sqlite", "damaged"},
        {"a folder", dir, "not a regular file"},
    };
    // SQLite's shared-memory index and an empty log a reader may leave hold no data.
    auto data = [&] {
        std::map<std::string, std::string> out;
        for (auto& [name, bytes] : Snapshot())
            if (!name.ends_with("-shm") && !(name.ends_with("-wal") && bytes.empty())) out[name] = bytes;
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = data();
        try {
            KeyValueStore s(c.file, std::chrono::milliseconds(200), KeyValueStore::Access::ReadOnly);
            EXPECT_STREQ(c.error, "");
            EXPECT_EQ(s.GetInt("gold"), 7);
            EXPECT_EQ(s.All().size(), 2u);
            EXPECT_FALSE(s.SetInt("gold", 8));
            EXPECT_FALSE(s.ReplaceAll({}));
        } catch (const StoreOpenError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(c.error), "");
        }
        EXPECT_TRUE(data() == before);  // compared whole: a database's bytes say nothing printed
    }
}

// The file deleted or another put in its place while the game runs (a restore, a sync tool): the next
// commit finds it, nothing more is saved, and the file now at the path gets none of this store's
// writes, neither then nor at closing.
TEST_F(StoreTest, AStoreWhoseFileIsDeletedOrReplacedStopsSavingAndLeavesTheNewcomerAlone) {
    struct Case {
        const char* what;
        bool putAnother;
        const char* said;
    };
    const Case cases[] = {{"deleted", false, "was deleted"}, {"replaced", true, "was replaced"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / (std::string(c.what) + ".sqlite");
        const fs::path other = dir / (std::string(c.what) + "-backup.sqlite");
        {
            KeyValueStore backup(other);
            backup.SetInt("gold", 1);
        }
        std::vector<std::string> told;
        {
            KeyValueStore s(file);
            s.SetTroubleListener([&](KeyValueStore::Trouble, const std::string& text) { told.push_back(text); });
            ASSERT_TRUE(s.SetInt("gold", 500));
            fs::remove(file);
            if (c.putAnother) fs::rename(other, file);
            EXPECT_FALSE(s.SetInt("gold", 600));
            ASSERT_TRUE(s.replaced());
            EXPECT_NE(s.replaced()->find(c.said), std::string::npos) << *s.replaced();
            {
                KeyValueStore::Transaction t(s);
                s.SetInt("level", 3);
                EXPECT_FALSE(t.Commit());
            }
            EXPECT_FALSE(s.SetInt("gold", 700));
            s.CheckpointSoon();
            s.Checkpoint();
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.said), std::string::npos) << told[0];
        if (c.putAnother) {
            KeyValueStore newcomer(file);
            EXPECT_EQ(newcomer.GetInt("gold"), 1);
            EXPECT_FALSE(newcomer.HasKey("level"));
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
    }
}

// A full disk: the failing writes say so once and are logged, each is still tried, and saving
// resumes once there is room; the store remembers that some were lost.
TEST_F(StoreTest, WritesFailingForRoomAreToldOnceAndSavingResumesWithRoom) {
    FaultVfs vfs;
    const fs::path file = dir / "save.sqlite";
    std::vector<std::string> told;
    KeyValueStore s(file);
    s.SetTroubleListener([&](KeyValueStore::Trouble, const std::string& text) { told.push_back(text); });
    ASSERT_TRUE(s.SetInt("gold", 1));
    EXPECT_FALSE(s.writeFailure());
    FaultVfs::full = true;
    EXPECT_FALSE(s.SetInt("gold", 2));
    {
        KeyValueStore::Transaction t(s);
        s.SetInt("gold", 3);
        s.SetInt("level", 3);
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_FALSE(s.SetInt("gold", 4));
    EXPECT_GT(FaultVfs::failedWrites.load(), 0);
    ASSERT_TRUE(s.writeFailure());
    EXPECT_NE(s.writeFailure()->find("full"), std::string::npos) << *s.writeFailure();
    EXPECT_TRUE(s.failingNow());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("disk is full"), std::string::npos);
    EXPECT_TRUE(Log::Contains("Write of key gold failed", LogLevel::Error));

    FaultVfs::full = false;
    EXPECT_TRUE(s.SetInt("gold", 5));
    EXPECT_FALSE(s.failingNow());
    EXPECT_TRUE(s.writeFailure());  // what failed in between stays lost
    EXPECT_EQ(s.GetInt("gold"), 5);
    EXPECT_FALSE(s.HasKey("level"));
    FaultVfs::full = true;
    EXPECT_FALSE(s.SetInt("gold", 6));
    EXPECT_EQ(told.size(), 2u);  // a new run of failures is told again
    FaultVfs::full = false;
}
