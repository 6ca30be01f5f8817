#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text and asset lookup under one root folder (the build's assets/). Only regular files inside the
// root are read: a link that leads out of it, a FIFO or a device is refused with one logged line
// naming the file and why, and a text is bounded (FileReader::kMaxTextBytes, a .gz by what it
// inflates to) before it is read.
class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // A file put under the root while the game runs (the browser's page fetches some after the first
    // frame): those who took a resource for missing look again once the count has moved.
    static void FileArrived();
    static std::uint64_t Arrivals();
    // Path without extension; tries ".txt" then ".json", each also gzip-compressed (".txt.gz",
    // ".json.gz", as an installed game keeps its data): the first present is read. Missing or
    // refused: logged error, nullopt, and the reason in `why`.
    static std::optional<std::string> TryLoadText(std::string_view path, std::string* why = nullptr);
    // As TryLoadText, but a missing resource reads as empty text.
    static std::string LoadText(std::string_view path);
    // Whether a text resource is present under one of the extensions (readable or not).
    static bool Exists(std::string_view path);
    // Whether a resource name stays under the root (relative, no ".." part); others are refused.
    static bool IsSafeName(std::string_view path);
    // Full path of an asset file given with its extension (for images, fonts, sounds); empty when it
    // is missing (not logged) or refused (logged), a file past kMaxAssetBytes included.
    static constexpr std::uintmax_t kMaxAssetBytes = 64u << 20;
    static std::filesystem::path PathOf(std::string_view relative);
    // Whether `file` is a regular file inside the root, links followed; else why not ("missing",
    // "a link that leads out of the assets folder", "a FIFO, not a regular file", ...).
    static bool Readable(const std::filesystem::path& file, std::string* why);
    // Finds assets/ beside or above the executable (the build, the source tree during development), or
    // share/<app>/ beside the executable's bin/ folder (an installed game).
    static std::filesystem::path Locate(const std::filesystem::path& executable, const std::string& app);
};

}  // namespace engine
