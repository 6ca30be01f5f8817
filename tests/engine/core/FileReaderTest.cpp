/*
 * Checks which files the engine agrees to read and what it says about the others, using real
 * files, FIFOs, links and gzip streams made in a temporary folder. The first test calls
 * FileReader::Read directly with a 1 KB bound and looks at the returned reason; the second goes
 * through Resources, whose root is a folder inside the temporary one, and looks at the log
 * instead. The last covers the path comparison alone. The root and the log are shared by the whole
 * process, so the fixture resets the engine's globals before each test and restores them after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "support/EngineGlobals.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileReader;
using engine::Resources;

namespace {

// Compresses `content` at the highest level, in pieces of at most 1 MiB because gzwrite takes an
// unsigned length and returns an int. A failed assertion leaves only this helper: the calling test
// is marked as failed but runs on with a missing or short file.
void WriteGzip(const fs::path& file, const std::string& content) {
    gzFile f = gzopen(file.c_str(), "wb9");
    ASSERT_NE(f, nullptr);
    for (std::size_t at = 0; at < content.size(); at += 1 << 20) {
        const std::size_t n = std::min<std::size_t>(1 << 20, content.size() - at);
        ASSERT_EQ(gzwrite(f, content.data() + at, static_cast<unsigned>(n)), static_cast<int>(n));
    }
    // Closing writes out the last compressed data and the gzip trailer, so the file is whole only
    // after this.
    gzclose(f);
}

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(1); }
    void TearDown() override { RestoreEngineGlobals(); }
    TempDir temp;
};

}  // namespace

// What is read and what is refused, each refusal with its reason, before more than the bound is
// held: a FIFO without a writer and /dev/zero would otherwise block or fill the memory.
TEST_F(FileReaderTest, ReadsRegularFilesWithinTheBoundAndRefusesTheRest) {
    constexpr std::size_t kBound = 1 << 10;
    const fs::path dir = temp.path();
    temp.Write("small.txt", "hello");
    // 1024 bytes here and 1025 in the next file sit on either side of the limit: the bound itself
    // is still allowed.
    temp.Write("exact.txt", std::string(kBound, 'x'));
    temp.Write("over.txt", std::string(kBound + 1, 'x'));
    WriteGzip(dir / "small.gz", "inflated");
    // 64 KiB of zeros shrink to less than the bound, so a check of the size on disk would let this
    // file through; the limit has to hold for the inflated bytes.
    WriteGzip(dir / "bomb.gz", std::string(kBound * 64, '\0'));  // a few dozen bytes on disk
    std::string whole;
    {
        WriteGzip(dir / "cut.gz", std::string(200000, 'a') + std::string(200000, 'b'));
        std::ifstream in(dir / "cut.gz", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half the bytes lack the end of the compressed data and the trailer with its checksum and
    // length, while the gzip header is still there.
    temp.Write("cut.gz", whole.substr(0, whole.size() / 2));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");

    struct Case {
        const char* name;
        fs::path file;
        bool gzip;
        std::optional<std::string> text;  // nullopt: refused
        const char* why;                  // part of the reason given
    };
    const std::vector<Case> cases = {
        {"a small file", dir / "small.txt", false, "hello", ""},
        {"exactly the bound", dir / "exact.txt", false, std::string(kBound, 'x'), ""},
        {"one byte over", dir / "over.txt", false, std::nullopt, "larger than 1 KB"},
        {"a small gzip file", dir / "small.gz", true, "inflated", ""},
        {"a gzip file that inflates past the bound", dir / "bomb.gz", true, std::nullopt, "inflates to more than 1 KB"},
        {"a FIFO", dir / "fifo", false, std::nullopt, "a FIFO"},
        {"a device", "/dev/zero", false, std::nullopt, "a device"},
        {"a folder", dir / "folder", false, std::nullopt, "a folder"},
        {"nothing", dir / "missing.txt", false, std::nullopt, "missing"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier refusal cannot satisfy a later one.
        std::string why;
        const std::optional<std::string> got = FileReader::Read(c.file, kBound, &why, c.gzip);
        EXPECT_EQ(got, c.text) << c.name;
        // An empty `c.why` is found in any string, so for files that are read this line checks
        // nothing.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
    // A cut file within the bound is told from a whole one.
    std::string why;
    // The whole content is 400000 bytes, well under this bound of 1048576, so size cannot be the
    // reason for the refusal.
    EXPECT_FALSE(FileReader::Read(dir / "cut.gz", 1 << 20, &why, true));
    EXPECT_NE(why.find("not a whole gzip file"), std::string::npos) << why;
}

// A resource is read only from a regular file inside the root: a link may point elsewhere in the
// folder, never out of it; a refusal is one logged line naming the file.
TEST_F(FileReaderTest, ResourcesStayInsideTheirRootAndSayWhyTheyRefuse) {
    const fs::path root = temp.path() / "assets";
    temp.Write("outside.txt", "secret line");
    // This also makes the assets/levels folder, which must exist before the links are put in it.
    temp.Write("assets/levels/real.txt", "Level\nCOW\n");
    fs::create_symlink(root / "levels" / "real.txt", root / "levels" / "inside.txt");
    fs::create_symlink(temp.path() / "outside.txt", root / "levels" / "out.txt");
    // A relative target is resolved from the link's own folder: two steps up from assets/levels is
    // the temporary folder, where outside.txt lies.
    fs::create_symlink("../../outside.txt", root / "levels" / "relative.txt");
    fs::create_symlink(temp.path(), root / "up");  // a folder link out: everything under it is outside
    // The target would be inside the root, so what is refused here is that it does not exist, not
    // where it leads.
    fs::create_symlink(root / "nowhere.txt", root / "levels" / "dangling.txt");
    ASSERT_EQ(::mkfifo((root / "levels" / "fifo.txt").c_str(), 0600), 0);
    fs::create_directory(root / "levels" / "folder.txt");
    Resources::SetRoot(root);

    // Names carry no extension, as TryLoadText adds .txt itself; PathOf further down takes the
    // full file name.
    struct Case {
        const char* name;
        std::optional<std::string> text;
        const char* logged;  // the refusal's reason, empty when read
    };
    const std::vector<Case> cases = {
        {"levels/real", "Level\nCOW\n", ""},
        {"levels/inside", "Level\nCOW\n", ""},
        {"levels/out", std::nullopt, "levels/out.txt is not read: a link that leads out of the assets folder"},
        {"levels/relative", std::nullopt, "levels/relative.txt is not read: a link that leads out"},
        {"up/outside", std::nullopt, "up/outside.txt is not read: a link that leads out"},
        {"levels/dangling", std::nullopt, "levels/dangling.txt is not read: a link to nothing"},
        {"levels/fifo", std::nullopt, "levels/fifo.txt is not read: a FIFO"},
        {"levels/folder", std::nullopt, "levels/folder.txt is not read: a folder"},
        {"levels/none", std::nullopt, "Text resource not found: levels/none"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty log, so the single line expected below belongs to this
        // name.
        engine::Log::Clear();
        EXPECT_EQ(Resources::TryLoadText(c.name), c.text) << c.name;
        const auto& lines = engine::Log::Entries();
        if (c.text) {
            EXPECT_TRUE(lines.empty()) << c.name;
        } else {
            // Stops the test when there is no line, as lines[0] is read next.
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_NE(lines[0].message.find(c.logged), std::string::npos) << c.name << ": " << lines[0].message;
            // The refusal must not quote the content of the file outside the root.
            EXPECT_EQ(lines[0].message.find("secret"), std::string::npos) << c.name;
        }
    }
    // Art, fonts and sounds are looked up the same way.
    engine::Log::Clear();
    EXPECT_EQ(Resources::PathOf("levels/real.txt"), root / "levels" / "real.txt");
    EXPECT_TRUE(Resources::PathOf("levels/out.txt").empty());
    EXPECT_TRUE(Resources::PathOf("levels/fifo.txt").empty());
    EXPECT_TRUE(Resources::PathOf("levels/missing.png").empty());
    // Growing the file by its length alone puts it one byte over the limit without writing 64 MB.
    fs::resize_file(temp.Write("assets/sounds/huge.wav", "RIFF"), Resources::kMaxAssetBytes + 1);  // sparse
    EXPECT_TRUE(Resources::PathOf("sounds/huge.wav").empty());
    EXPECT_TRUE(engine::Log::Contains("sounds/huge.wav is not read: larger than 64 MB"));
    // The three are out.txt, fifo.txt and huge.wav; missing.png returns an empty path without
    // logging an error.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3u);  // a missing file is its caller's to report
}

// As plain text "assets-old" begins with "assets", so a comparison of string prefixes would
// wrongly accept b.txt. A path that does not exist counts as not inside, even when its folder is
// the root.
TEST_F(FileReaderTest, InsideComparesWholeFolderNames) {
    temp.Write("assets/a.txt", "a");
    temp.Write("assets-old/b.txt", "b");
    EXPECT_TRUE(FileReader::Inside(temp.path() / "assets", temp.path() / "assets" / "a.txt"));
    EXPECT_FALSE(FileReader::Inside(temp.path() / "assets", temp.path() / "assets-old" / "b.txt"));
    EXPECT_FALSE(FileReader::Inside(temp.path() / "assets", temp.path() / "assets" / "missing.txt"));
}
