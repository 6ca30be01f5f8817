// Native only (web/native-only.txt): it mounts file systems and starts the program as processes.
#ifndef __EMSCRIPTEN__
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <map>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

// The save store as the real program meets it: another game on the same folder, a full disk, and
// exports that cannot be written or read.
namespace fs = std::filesystem;

namespace {
std::size_t Lines(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += c == '\n';
    return n;
}

class StoreProgramTest : public ::testing::Test {
protected:
    TempDir temp;
    const fs::path dir = temp.path();
    const fs::path data = dir / "data";
    const fs::path file = data / "velmora.sqlite";
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    std::string DataDir() const { return " --data-dir " + data.string(); }
    // Every file and its size, but SQLite's shared-memory index and an empty log, which hold no data.
    std::map<std::string, std::uintmax_t> Files() const {
        std::map<std::string, std::uintmax_t> out;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string name = e.path().string();
            const std::uintmax_t size = e.is_regular_file() ? e.file_size() : 0;
            if (e.path().filename() == "stderr.txt" || name.ends_with("-shm") || (name.ends_with("-wal") && size == 0))
                continue;
            out[name] = size;
        }
        return out;
    }
    // Status 1, one line saying `said`, and nothing changed on the disk.
    void ExpectExportFails(const std::string& args, const char* said) {
        const auto before = Files();
        const ProgramResult r = RunVelmora(args, dir);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_EQ(Files(), before);
    }
};

}  // namespace

// While one game has the store open, a second start, an export and an import are each refused with
// one line and status 1, and the first game's save is left as it is.
TEST_F(StoreProgramTest, ASecondGameOnTheSameFolderIsRefused) {
    {
        engine::KeyValueStore seed(file);
        seed.SetString("Data", R"({"gold":77,"lastLevel":11})");
    }
    const fs::path save = dir / "save.json";
    std::ofstream(save) << R"({"Data":"{\"gold\":1,\"lastLevel\":1}"})";
    engine::KeyValueStore running(file);  // the first game, as the program opens it
    for (const std::string& args : {"--headless --frames 1" + DataDir(), "--export-save" + DataDir(),
                                   "--import-save " + save.string() + DataDir()}) {
        SCOPED_TRACE(args);
        const ProgramResult r = RunVelmora(args, dir);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("is in use by another game"), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(running.GetString("Data"), R"({"gold":77,"lastLevel":11})");
}

// An export that cannot be written, or of a store that cannot be read, fails with one line and
// status 1, and changes nothing on the disk.
TEST_F(StoreProgramTest, AnExportThatCannotBeWrittenOrReadFails) {
    {
        engine::KeyValueStore seed(file);
        seed.SetString("Data", R"({"gold":5})");
    }
    fs::create_directories(dir / "broken");
    std::ofstream(dir / "broken" / "velmora.sqlite") << std::string(8192, 'x');
    struct Case {
        const char* what;
        std::string args;
        const char* said;
    };
    const Case cases[] = {
        {"to a full device", "--export-save" + DataDir() + " >/dev/full", "could not be written"},
        {"from a mistyped folder", "--export-save --data-dir " + (dir / "typo").string(), "no save store there"},
        {"of a damaged store", "--export-save --data-dir " + (dir / "broken").string(), "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectExportFails(c.args, c.said);
    }
    EXPECT_FALSE(fs::exists(dir / "typo"));
}

TEST_F(StoreProgramTest, AnExportWithItsOutputClosedFails) {
    {
        engine::KeyValueStore seed(file);
        seed.SetString("Data", R"({"gold":5})");
    }
    ExpectExportFails("--export-save" + DataDir() + " >&-", "could not be written");
}

// A data folder on a small file system that fills up: the autoplay ends with status 1 saying progress
// was not kept (one line, not one per failed write); with room again, play saves again.
TEST_F(StoreProgramTest, AFullDiskIsToldAndSavingResumesWithRoom) {
    const fs::path small = dir / "small";
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    const std::string smallData = " --data-dir " + (small / "data").string();
    ASSERT_EQ(RunVelmora("--headless --autoplay 2" + smallData, dir).status, 0);
    // Leave the store just enough to open and start, then not enough for ten levels.
    const fs::space_info space = fs::space(small);
    const std::uintmax_t fill = space.available > 56 * 1024 ? space.available - 56 * 1024 : 0;
    {
        std::ofstream filler(small / "filler", std::ios::binary);
        filler << std::string(fill, '\0');
    }
    const ProgramResult full = RunVelmora("--headless --autoplay 10" + smallData, dir);
    EXPECT_EQ(full.status, 1) << full.err;
    EXPECT_NE(full.err.find("progress since then was not kept"), std::string::npos) << full.err;
    EXPECT_EQ(Lines(full.err), 2u) << full.err;  // the first failure and the closing line

    fs::remove(small / "filler");
    const ProgramResult roomy = RunVelmora("--headless --autoplay 2" + smallData, dir);
    EXPECT_EQ(roomy.status, 0) << roomy.err;
    EXPECT_EQ(roomy.err, "");
}

// A store on a disk mounted read-only can still be exported (nothing is made beside it).
TEST_F(StoreProgramTest, AStoreOnAReadOnlyDiskIsExported) {
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const std::string diskData = " --data-dir " + (disk / "data").string();
    ASSERT_EQ(RunVelmora("--headless --autoplay 1" + diskData, dir).status, 0);
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m"), 0) << std::strerror(errno);
    const ProgramResult r = RunVelmora("--export-save" + diskData, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"lastLevel\\\":2"), std::string::npos) << r.out;
}
#endif  // __EMSCRIPTEN__
