#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "support/EngineGlobals.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The lines the program wrote to standard error, without the empty end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return out;
}

class ReaderBoundsProgramTest : public ::testing::Test {
protected:
    TempDir temp;
    const fs::path dir = temp.path();
    const fs::path assets = dir / "assets";
    std::string DataDir() const { return " --data-dir " + (dir / "data").string(); }
    std::string Assets() const { return " --assets " + assets.string(); }
    // A copy of the built assets to spoil (copied, not linked: a link out of the folder is refused).
    void CopyAssets() { fs::copy(BuiltAssets(), assets, fs::copy_options::recursive); }
    void Replace(const fs::path& relative, const std::string& content) {
        fs::remove(assets / relative);
        std::ofstream(assets / relative, std::ios::binary) << content;
    }
};

}  // namespace

// Two modes at once, a number past its range or an empty name: one line, status 2, nothing run.
TEST_F(ReaderBoundsProgramTest, TheParserRefusesConflictsAndNumbersOutOfRangeInOneLine) {
    const std::string save = (dir / "save.json").string();
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"--check-levels --autoplay 1", "--check-levels and --autoplay cannot be combined"},
        {"--export-save --autoplay 1", "--export-save and --autoplay cannot be combined"},
        {"--import-save " + save + " --check-levels", "--import-save and --check-levels cannot be combined"},
        {"--headless --make-level-position --check-levels", "--check-levels and --make-level-position cannot be"},
        {"--device list --autoplay 1", "--device list and --autoplay cannot be combined"},
        {"--export-save --headless --frames 3", "--export-save and --frames cannot be combined"},
        {"--headless --frames 99999999999999999999999", "--frames needs a whole number from 0 to 1000000000"},
        {"--headless --frames 0x10", "--frames needs a whole number"},
        {"--headless --frames 3 --seed -1", "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
        {"--headless --frames 3 --seed 99999999999999999999999", "--seed needs a whole number"},
        {"--autoplay 100001", "--autoplay needs a whole number from 1 to 100000"},
        {"--headless --make-level-position --from 99999999999999999999", "--from needs a whole number"},
        {"--headless --screenshot s.png --after nan", "--after needs a number of seconds from 0 to 3600, not 'nan'"},
        {"--headless --screenshot s.png --after 1e400", "--after needs a number of seconds"},
        {"--export-save --data-dir ''", "--data-dir needs a name, not an empty text"},
        {"--check-levels --assets ''", "--assets needs a name"},
        {"--headless --script ''", "--script needs a name"},
    };
    for (const auto& [args, expected] : cases) {
        const bool ownDataDir = args.find("--data-dir") != std::string::npos;
        const ProgramResult r = RunVelmora(args + (ownDataDir ? "" : DataDir()), dir);
        EXPECT_EQ(r.status, 2) << args;
        const std::vector<std::string> lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 1u) << args << "\n" << r.err;
        EXPECT_EQ(lines[0].rfind("velmora: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(expected), std::string::npos) << args << "\n" << lines[0];
        EXPECT_TRUE(r.out.empty()) << args;
    }
    EXPECT_FALSE(fs::exists(dir / "data")) << "a refused command line opened the store";
    // The largest values are still taken.
    EXPECT_EQ(RunVelmora("--headless --frames 2 --seed 18446744073709551615" + DataDir(), dir).status, 0);
}

// A script or a pins file that is no regular file, or too large, is refused in one line naming it,
// before anything is read whole; a script may start with a byte-order mark.
TEST_F(ReaderBoundsProgramTest, ScriptsAndPinsAreBoundedAndMayStartWithAByteOrderMark) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string big = temp.Write("big.txt", std::string((16u << 20) + 1, '#')).string();
    const std::string fifo = (dir / "fifo").string();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--headless --script /dev/zero", "velmora: the script /dev/zero is not read: a device, not a regular file"},
        {"--headless --script " + fifo, "velmora: the script " + fifo + " is not read: a FIFO, not a regular file"},
        {"--headless --script " + big, "velmora: the script " + big + " is not read: larger than 16 MB"},
        {"--headless --script " + (dir / "none.txt").string(), "is not read: missing"},
        {"--headless --make-level-position --out " + (dir / "out").string() + " --pins /dev/zero",
         "velmora: /dev/zero: a device, not a regular file"},
        {"--headless --make-level-position --out " + (dir / "out").string() + " --pins " + fifo,
         "velmora: " + fifo + ": a FIFO, not a regular file"},
    };
    for (const auto& [args, expected] : cases) {
        const ProgramResult r = RunVelmora(args + DataDir(), dir);
        EXPECT_EQ(r.status, 1) << args;
        const std::vector<std::string> lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 1u) << args << "\n" << r.err;
        EXPECT_NE(lines[0].find(expected), std::string::npos) << args << "\n" << lines[0];
    }

    const ProgramResult marked = RunVelmoraScript("\xEF\xBB\xBFwait 0.1\nexpect screen menu\n", "--headless" + DataDir(), dir);
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_NE(marked.out.find("line 1: wait 0.1 ok"), std::string::npos) << marked.out;
    // Only at the very start: elsewhere the mark is a character of the line, and refused as such.
    const ProgramResult inside = RunVelmoraScript("wait 0.1\n\xEF\xBB\xBFwait 0.1\n", "--headless" + DataDir(), dir);
    EXPECT_EQ(inside.status, 1);
    EXPECT_NE(inside.err.find("script line 2: unknown command"), std::string::npos) << inside.err;
}

// Inside --assets only regular files of the folder are read: a link out of it is refused (its
// target's lines never printed), a FIFO is refused without blocking the start, a .gz is bounded
// by what it inflates to and a position file nested 2 MB deep is refused, all naming the file.
TEST_F(ReaderBoundsProgramTest, TheCheckerReadsOnlyRegularFilesInsideTheAssetsWithinBounds) {
    CopyAssets();
    temp.Write("secret.txt", "SECRET-NAME\nSECRETWORD\n");
    fs::remove(assets / "levels" / "1.txt");
    fs::create_symlink(dir / "secret.txt", assets / "levels" / "1.txt");
    fs::remove(assets / "levels" / "2.txt");
    ASSERT_EQ(::mkfifo((assets / "levels" / "2.txt").c_str(), 0600), 0);
    std::string nested;
    while (nested.size() < (2u << 20)) nested += "[";
    Replace("LevelPosition/3_Position.json", "{\"private_ad\":[\"" + nested + "\"]}");
    fs::remove(assets / "LevelPosition" / "4_Position.json");
    {
        gzFile f = gzopen((assets / "LevelPosition" / "4_Position.json.gz").c_str(), "wb9");
        ASSERT_NE(f, nullptr);
        const std::string zeros(1 << 20, '\0');
        for (int i = 0; i < 24; ++i) gzwrite(f, zeros.data(), static_cast<unsigned>(zeros.size()));
        gzclose(f);
    }

    const ProgramResult r = RunVelmora("--check-levels" + Assets(), dir);
    EXPECT_EQ(r.status, 1) << r.out << r.err;  // not killed by a signal, not blocked
    EXPECT_EQ(r.out.find("SECRET"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("SECRET"), std::string::npos) << r.err;
    for (const char* line : {"levels/1.txt is not read: a link that leads out of the assets folder",
                             "levels/2.txt is not read: a FIFO, not a regular file",
                             "LevelPosition/4_Position.json.gz is not read: inflates to more than 16 MB"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    EXPECT_NE(r.out.find("nested deeper than 64 levels"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("position file is not read: inflates to more than 16 MB"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("levels checked,"), std::string::npos) << r.out;

    // --positions DIR is a root of its own.
    const fs::path positions = dir / "positions";
    fs::copy(fs::path(BuiltAssets()) / "LevelPosition", positions);
    fs::remove(positions / "5_Position.json");
    fs::create_symlink(dir / "secret.txt", positions / "5_Position.json");
    fs::remove(positions / "6_Position.json");
    ASSERT_EQ(::mkfifo((positions / "6_Position.json").c_str(), 0600), 0);
    const ProgramResult own = RunVelmora("--check-levels --positions " + positions.string(), dir);
    EXPECT_EQ(own.status, 1) << own.out << own.err;
    EXPECT_EQ(own.out.find("SECRET"), std::string::npos) << own.out;
    for (const std::string& line : {"5_Position.json): position file is not read: a link that leads out of " + positions.string(),
                                   std::string("6_Position.json): position file is not read: a FIFO, not a regular file")})
        EXPECT_NE(own.out.find(line), std::string::npos) << line << "\n" << own.out;
}

// The game itself meets the same files: a level whose position file is nested 2 MB deep sends the
// player back to the menu, a FIFO among the settings does not hold up the start, and an oversized
// picture is refused from its header. Without a readable game.json the first profile and the gift
// are the shipped ones.
TEST_F(ReaderBoundsProgramTest, TheGameRefusesSpoiltAssetsAndStartsOnTheShippedSettings) {
    CopyAssets();
    Replace("LevelPosition/1_Position.json", "{\"private_ad\":[\"" + std::string(2u << 20, '[') + "\"]}");
    const ProgramResult play = RunVelmora("--headless --autoplay 1 --seed 2" + DataDir() + Assets(), dir);
    EXPECT_NE(play.status, -1) << play.err;  // ended by itself, not by a signal
    EXPECT_NE(play.err.find("Level 1: the position file cannot be read at layer 0: expected JSON text holding the boards: nested "
                            "deeper than 64 levels (LevelPosition/1_Position)"),
              std::string::npos)
        << play.err;

    // A 16000 x 16000 picture in 33 bytes: the signature and a header claiming a gigabyte of pixels.
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
    for (unsigned v : {16000u, 16000u})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    Replace("art/background.png", png);
    // A font the renderer would open and wait on for ever, were it opened.
    fs::remove(assets / "fonts" / "main.ttf");
    ASSERT_EQ(::mkfifo((assets / "fonts" / "main.ttf").c_str(), 0600), 0);
    const fs::path shot = dir / "menu.png";
    const ProgramResult picture =
        RunVelmora("--headless --screenshot " + shot.string() + " --data-dir " + (dir / "shot").string() + Assets(), dir);
    EXPECT_EQ(picture.status, 0) << picture.err;
    EXPECT_TRUE(fs::exists(shot));
    for (const char* line : {"art/background.png is not read: 16000 x 16000 pixels is outside the limits",
                             "fonts/main.ttf is not read: a FIFO, not a regular file"})
        EXPECT_NE(picture.err.find(line), std::string::npos) << line << "\n" << picture.err;

    fs::remove(assets / "config" / "game.json");
    ASSERT_EQ(::mkfifo((assets / "config" / "game.json").c_str(), 0600), 0);
    // That day's shipped gift is 20 gold (the first of the run's amounts, drawn for seed 2).
    const ProgramResult gift = RunVelmoraScript(
        "wait 0.4\nexpect profile gold 200\nexpect profile boosterShuffle 3\nexpect profile boosterWordHintTile 3\n"
        "expect profile boosterShowFullWord 3\ntap Gift\nwait 0.7\ntap Claim\nwait 0.7\nexpect profile gold 220\n",
        "--headless --seed 2 --now 2026-03-02T10:00 --data-dir " + (dir / "gift").string() + Assets(), dir);
    EXPECT_EQ(gift.status, 0) << gift.out << gift.err;
    EXPECT_NE(gift.err.find("config/game.json is not read: a FIFO, not a regular file"), std::string::npos) << gift.err;
}
