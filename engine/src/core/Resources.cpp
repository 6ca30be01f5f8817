/*
 * Turns relative resource names into files under one root folder and reads text from them, plain
 * or gzip-compressed. Text names are given without an extension, and the known ones are tried in
 * order; PathOf takes the full file name instead. The root is "assets" in the working directory
 * until SetRoot changes it, and Locate works out a folder suitable for that call.
 */
#include "engine/core/Resources.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& RootRef() {
    static fs::path root = "assets";
    return root;
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> ReadGzipFile(const fs::path& p) {
    gzFile f = gzopen(p.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    char buf[1 << 15];
    int n = 0;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    // gzread returns 0 at the end and a negative number on error, so a damaged file yields
    // nothing, not a partial text.
    const bool ok = n == 0;
    gzclose(f);
    if (!ok) return std::nullopt;
    return out;
}

// Where a text resource can live, in the order it is looked for.
constexpr const char* kTextExtensions[] = {".txt", ".json", ".txt.gz", ".json.gz"};
bool Compressed(std::string_view ext) { return ext.size() > 3 && ext.substr(ext.size() - 3) == ".gz"; }
}  // namespace

// Resource names are relative; one that would climb out of the root is refused.
bool Resources::IsSafeName(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return false;  // the file system would stop reading there
    const fs::path p(path);
    if (p.empty() || p.is_absolute()) return false;
    // Whole components are compared, so "a..b" passes while "a/../b" is refused even though it
    // would stay inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

void Resources::SetRoot(const fs::path& root) { RootRef() = root; }
const fs::path& Resources::Root() { return RootRef(); }

std::optional<std::string> Resources::TryLoadText(std::string_view path) {
    if (IsSafeName(path)) {
        for (const char* ext : kTextExtensions) {
            // The extension is appended, not replaced, so a name such as "level1.5" keeps its
            // ".5".
            const fs::path p = RootRef() / (std::string(path) + ext);
            std::error_code ec;
            if (!fs::is_regular_file(p, ec)) continue;
            // A file that exists but cannot be read falls through to the next extension.
            if (auto text = Compressed(ext) ? ReadGzipFile(p) : ReadFile(p)) return text;
        }
    }
    Log::Error("[Resources] Text resource not found: " + std::string(path));
    return std::nullopt;
}

// A missing resource and an empty one look the same here; TryLoadText tells them apart.
std::string Resources::LoadText(std::string_view path) { return TryLoadText(path).value_or(std::string()); }

// Unlike TryLoadText, this logs nothing when the resource is absent.
bool Resources::Exists(std::string_view path) {
    if (!IsSafeName(path)) return false;
    std::error_code ec;
    for (const char* ext : kTextExtensions)
        if (fs::is_regular_file(RootRef() / (std::string(path) + ext), ec)) return true;
    return false;
}

// An empty path means the name was refused; whether the file exists is not checked.
fs::path Resources::PathOf(std::string_view relative) {
    if (!IsSafeName(relative)) return {};
    return RootRef() / fs::path(relative);
}

fs::path Resources::Locate(const fs::path& executable, const std::string& app) {
    std::error_code ec;
    // Symbolic links are resolved first, so starting through a link still searches around the real
    // executable.
    fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
    if (const fs::path installed = dir.parent_path() / "share" / app; fs::is_directory(installed / "levels", ec))
        return installed;
    // Tries the executable's own folder and up to three above it.
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (fs::is_directory(dir / "assets" / "levels", ec)) return dir / "assets";
        // The file system root is its own parent, so the climb ends there.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return "assets";
}

}  // namespace engine
