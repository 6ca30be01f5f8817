#include "engine/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string What(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "a FIFO, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "a socket, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a regular file";
    return "not a regular file";
}

void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

std::string Errno(int e) {
    if (e == ENOENT) return "missing";
    return std::string("cannot be read (") + std::strerror(e) + ")";
}

// Closes what it holds whatever way a read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A descriptor on a regular file, or -1 with the reason. The type is looked at before the open, so
// a device is never opened, and again on the open descriptor, so what was opened is what was
// checked; O_NONBLOCK keeps a FIFO swapped in between from blocking the open.
int OpenRegular(const fs::path& file, struct stat& st, std::string* why) {
    if (::stat(file.c_str(), &st) != 0) {
        Say(why, Errno(errno));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        Say(why, What(st));
        return -1;
    }
    int fd = -1;
    do fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Say(why, Errno(errno));
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Say(why, What(st));
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string TooLarge(std::size_t maxBytes) { return "larger than " + FileReader::Size(maxBytes); }

std::optional<std::string> ReadPlain(Descriptor& fd, const struct stat& st, std::size_t maxBytes, std::string* why) {
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 15];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            Say(why, Errno(errno));
            return std::nullopt;
        }
        if (n == 0) return out;
        // A file that grew after its size was looked at is held to the same bound.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            Say(why, TooLarge(maxBytes));
            return std::nullopt;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> ReadGzip(Descriptor& fd, std::size_t maxBytes, std::string* why) {
    gzFile f = gzdopen(fd.release(), "rb");
    if (!f) {
        Say(why, "cannot be read (out of memory)");
        return std::nullopt;
    }
    std::string out;
    char buf[1 << 15];
    int n = 0;
    bool tooLarge = false;
    while ((n = gzread(f, buf, sizeof buf)) > 0) {
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            tooLarge = true;
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    // A file cut short ends the reads as the end of a whole one would; only the error state tells.
    int code = Z_OK;
    const char* message = gzerror(f, &code);
    const std::string problem = message ? message : "";
    gzclose(f);
    if (tooLarge) {
        Say(why, "inflates to more than " + FileReader::Size(maxBytes));
        return std::nullopt;
    }
    if (n < 0 || code != Z_OK) {
        Say(why, "is not a whole gzip file (" + problem + ")");
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::string FileReader::Size(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> FileReader::Read(const fs::path& file, std::size_t maxBytes, std::string* why, bool gzip) {
    struct stat st {};
    Descriptor fd(OpenRegular(file, st, why));
    if (fd.get() < 0) return std::nullopt;
    // A compressed file is never larger than what it holds by more than its few header bytes.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes + (gzip ? 1024u : 0u)) {
        Say(why, TooLarge(maxBytes));
        return std::nullopt;
    }
    return gzip ? ReadGzip(fd, maxBytes, why) : ReadPlain(fd, st, maxBytes, why);
}

std::optional<std::string> FileReader::Head(const fs::path& file, std::size_t count, std::string* why) {
    struct stat st {};
    Descriptor fd(OpenRegular(file, st, why));
    if (fd.get() < 0) return std::nullopt;
    std::string out(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd.get(), out.data() + got, count - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            Say(why, Errno(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

bool FileReader::IsRegular(const fs::path& file, std::string* why) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        Say(why, Errno(errno));
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    Say(why, What(st));
    return false;
}

bool FileReader::Inside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return false;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    // Compared part by part, so "assets-old" is not taken for inside "assets".
    auto r = real.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++r)
        if (r == real.end() || *r != *b) return false;
    return true;
}

}  // namespace engine
