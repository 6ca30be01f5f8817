/*
 * Exercises a key-value store kept in a file: values surviving a reopen, recovery from a file that
 * is no database, a path that cannot be opened, and replacing the whole content at once. Each test
 * works in its own temporary directory, made before it and deleted after it. Console logging is
 * off meanwhile, because several cases provoke errors on purpose and look for them in the log's
 * memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class StoreTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        Log::Clear();
        Log::SetConsoleEnabled(false);
        // Process id and test name keep test processes running side by side out of each other's
        // directory.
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
        // The inner scope destroys this store before the second one opens, so the values below
        // come from the file.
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
    // HasKey tells a stored empty string from an absent key; GetString must then return the empty
    // text and not the default.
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
        // The scope closes the stream, which flushes the bytes before the store looks at them.
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database at all, just some bytes that a crash or a bad copy left here";
    }
    KeyValueStore s(file);
    // Has to be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(s.movedAside());
    EXPECT_TRUE(fs::exists(*s.movedAside()));
    EXPECT_TRUE(Log::Contains("moved aside", LogLevel::Error));
    s.SetInt("gold", 5);
    EXPECT_EQ(s.GetInt("gold"), 5);
    // Opened while the first store is still alive: the value must already be in the file, and the
    // replacement must itself open as a sound database.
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
    // The old key is not in the new map, so replacing must drop it, not merge.
    EXPECT_FALSE(s.HasKey("old"));
    EXPECT_EQ(s.All(), values);
}
