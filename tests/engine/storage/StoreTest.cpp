#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class StoreTest : public ::testing::Test {
protected:
    fs::path dir;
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

TEST_F(StoreTest, CorruptFileIsMovedAsideAndReplaced) {
    const fs::path file = dir / "save.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database at all, just some bytes that a crash or a bad copy left here";
    }
    KeyValueStore s(file);
    ASSERT_TRUE(s.movedAside());
    EXPECT_TRUE(fs::exists(*s.movedAside()));
    EXPECT_TRUE(Log::Contains("moved aside", LogLevel::Error));
    s.SetInt("gold", 5);
    EXPECT_EQ(s.GetInt("gold"), 5);
    KeyValueStore again(file);
    EXPECT_EQ(again.GetInt("gold"), 5);
    EXPECT_FALSE(again.movedAside());
}

TEST_F(StoreTest, UnopenablePathFallsBackWithoutCrashing) {
    // A directory where the file should be: cannot be opened as a database.
    const fs::path file = dir / "occupied";
    fs::create_directories(file / "inner");
    KeyValueStore s(file);
    s.SetString("k", "v");
    EXPECT_EQ(s.GetString("k"), "v");
    EXPECT_TRUE(Log::Count(LogLevel::Error) > 0);
}

TEST_F(StoreTest, ReplaceAllIsOneTransaction) {
    KeyValueStore s(dir / "save.sqlite");
    s.SetInt("old", 1);
    std::map<std::string, KeyValueStore::Value> values{{"a", std::int64_t{3}}, {"b", std::string("text")}};
    ASSERT_TRUE(s.ReplaceAll(values));
    EXPECT_FALSE(s.HasKey("old"));
    EXPECT_EQ(s.All(), values);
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
    KeyValueStore s(file);
    ASSERT_TRUE(s.movedAside());
    EXPECT_TRUE(fs::exists(s.movedAside()->string() + "-wal"));
    EXPECT_FALSE(s.HasKey("gold"));
    s.SetInt("gold", 1);
    EXPECT_EQ(KeyValueStore(file).GetInt("gold"), 1);
}

namespace {
// Polls the worker's count; the write-back itself is asynchronous.
bool WaitForCheckpoints(const KeyValueStore& s, int atLeast) {
    for (int i = 0; i < 500 && s.backgroundCheckpoints() < atLeast; ++i) ::usleep(10'000);
    return s.backgroundCheckpoints() >= atLeast;
}
// The database file alone, without its log: what a write-back has put there.
KeyValueStore FileWithoutLog(const fs::path& file, const fs::path& copy) {
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    return KeyValueStore(copy);
}
}  // namespace

// Commits never copy the log back themselves; the worker does when asked (a level ends) once the log
// is long enough to be worth it, and on its own once the log passes its size limit. Either way the
// values reach the database file.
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
    s.CheckpointSoon();  // a short log stays
    EXPECT_EQ(s.backgroundCheckpoints(), 0);
    EXPECT_FALSE(FileWithoutLog(file, dir / "a.sqlite").HasKey("LevelData_1"));  // only in the log so far

    save(KeyValueStore::kMinCheckpointPages);
    s.CheckpointSoon();
    ASSERT_TRUE(WaitForCheckpoints(s, 1));
    EXPECT_EQ(FileWithoutLog(file, dir / "b.sqlite").GetString("LevelData_1"), "[\"cat\"]");

    save(KeyValueStore::kCheckpointPages + 200);
    s.SetInt("last", 7);
    EXPECT_TRUE(WaitForCheckpoints(s, 2));
    EXPECT_EQ(s.GetInt("last"), 7);
    EXPECT_EQ(s.GetString("big0").size(), big.size());
}
