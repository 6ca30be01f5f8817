#include "engine/core/Resources.h"

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& RootRef() {
    static fs::path root = "assets";
    return root;
}

// Where a text resource can live, in the order it is looked for.
constexpr const char* kTextExtensions[] = {".txt", ".json", ".txt.gz", ".json.gz"};
bool Compressed(std::string_view ext) { return ext.size() > 3 && ext.substr(ext.size() - 3) == ".gz"; }

bool Present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// The file a resource name stands for: the first extension present is the one read, so that a
// refused file is reported rather than passed over for the next.
std::optional<fs::path> Found(std::string_view path, bool* compressed) {
    if (!Resources::IsSafeName(path)) return std::nullopt;
    for (const char* ext : kTextExtensions) {
        fs::path p = RootRef() / (std::string(path) + ext);
        if (!Present(p)) continue;
        if (compressed) *compressed = Compressed(ext);
        return p;
    }
    return std::nullopt;
}

std::string Relative(const fs::path& p) {
    const fs::path r = p.lexically_relative(RootRef());
    return r.empty() ? p.string() : r.string();
}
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

namespace {
std::uint64_t arrivals = 0;
}  // namespace
void Resources::FileArrived() { ++arrivals; }
std::uint64_t Resources::Arrivals() { return arrivals; }

bool Resources::Readable(const fs::path& file, std::string* why) {
    if (!Present(file)) {
        if (why) *why = "missing";
        return false;
    }
    if (!FileReader::Inside(RootRef(), file)) {
        std::error_code ec;
        if (why) *why = fs::exists(file, ec) ? "a link that leads out of the assets folder" : "a link to nothing";
        return false;
    }
    return FileReader::IsRegular(file, why);
}

std::optional<std::string> Resources::TryLoadText(std::string_view path, std::string* whyNot) {
    bool compressed = false;
    const std::optional<fs::path> file = Found(path, &compressed);
    if (!file) {
        Log::Error("[Resources] Text resource not found: " + std::string(path));
        if (whyNot) *whyNot = "missing";
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text;
    if (Readable(*file, &why)) text = FileReader::Read(*file, FileReader::kMaxTextBytes, &why, compressed);
    if (!text) Log::Error("[Resources] " + Relative(*file) + " is not read: " + why);
    if (!text && whyNot) *whyNot = why;
    return text;
}

// A missing resource and an empty one look the same here; TryLoadText tells them apart.
std::string Resources::LoadText(std::string_view path) { return TryLoadText(path).value_or(std::string()); }

bool Resources::Exists(std::string_view path) { return Found(path, nullptr).has_value(); }

fs::path Resources::PathOf(std::string_view relative) {
    if (!IsSafeName(relative)) return {};
    const fs::path file = RootRef() / fs::path(relative);
    std::string why;
    std::error_code ec;
    if (Readable(file, &why)) {
        // Decoders read what they are given whole; none of the game's pictures, fonts or sounds
        // comes near this.
        if (fs::file_size(file, ec) <= kMaxAssetBytes) return file;
        why = "larger than " + FileReader::Size(kMaxAssetBytes);
    }
    // A missing file is the caller's to report: it knows what it looked for.
    if (why != "missing") Log::Error("[Resources] " + std::string(relative) + " is not read: " + why);
    return {};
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
