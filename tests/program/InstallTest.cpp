#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

namespace {
std::string Quoted(const fs::path& p) { return std::string(1, '"').append(p.string()).append(1, '"'); }

int Shell(const std::string& cmd) {
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::uintmax_t SizeOf(const fs::path& dir) {
    std::uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) total += e.file_size();
    return total;
}
}  // namespace

// The installed game is self-contained and small: it runs from its prefix with the build removed
// from its reach, reading its compressed data.
TEST(InstallTest, InstalledGameIsSmallAndPlaysFromItsPrefix) {
    TempDir prefix;
    ASSERT_EQ(Shell(Quoted(CMAKE_COMMAND) + " --install " + Quoted(VELMORA_BUILD_DIR) + " --prefix " +
                    Quoted(prefix.path()) + " >/dev/null"),
              0);
    const fs::path bin = prefix.path() / "bin/velmora";
    ASSERT_TRUE(fs::exists(bin));
    EXPECT_TRUE(fs::exists(prefix.path() / "share/velmora/LevelPosition/1_Position.json.gz"));
    EXPECT_FALSE(fs::exists(prefix.path() / "share/velmora/LevelPosition/1_Position.json"));
#if VELMORA_INSTRUMENTED
    // A sanitizer build's program is several times its real size; its data must still be small.
    EXPECT_LE(SizeOf(prefix.path() / "share"), 8u * 1024 * 1024);
#else
    EXPECT_LE(SizeOf(prefix.path()), 8u * 1024 * 1024);
#endif

    // A copy elsewhere finds no build assets above it: only the installed data can serve it.
    EXPECT_EQ(Shell(Quoted(bin) + " --headless --autoplay 1 --data-dir " + Quoted(prefix.path() / "data") +
                    " >/dev/null 2>&1"),
              0);
}
