#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The one way files from outside are read: bounded before a byte is taken, regular files only,
// and never a wait. A FIFO, a device or a folder is refused without being opened for reading (a
// FIFO without a writer would block the open for ever, beyond the reach of a termination signal),
// and a file larger than its reader's limit is refused before it is read, so /dev/zero or a
// hostile .gz cannot fill the memory. Each refusal says why in a few words ("larger than 16 MB").
class FileReader {
public:
    static constexpr std::size_t kMaxTextBytes = 16u << 20;  // settings, levels, positions, scripts

    // The whole file, at most `maxBytes`. With `gzip`, the file is inflated and the bound applies
    // to what it inflates to, checked as it grows.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes, std::string* why,
                                           bool gzip = false);

    // Up to `count` leading bytes of a regular file (a picture's header, read before the decoder
    // is let near it).
    static std::optional<std::string> Head(const std::filesystem::path& file, std::size_t count, std::string* why);

    // Whether `file` is a regular file (links followed); if not, what it is instead.
    static bool IsRegular(const std::filesystem::path& file, std::string* why);

    // Whether `file`, once every link on its way is followed, is still inside `root`. A name that
    // does not exist is not inside.
    static bool Inside(const std::filesystem::path& root, const std::filesystem::path& file);

    // "16 MB", "512 bytes": a limit as a refusal names it.
    static std::string Size(std::size_t bytes);
};

}  // namespace engine
