// The save store opened on a file of arbitrary bytes: it opens (moving a damaged file aside) or
// refuses with StoreOpenError, and an opened store takes and keeps a value.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
fs::path& Folder() {
    static fs::path dir;
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    // A memory-backed folder where there is one: every run writes, syncs and renames files.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "velmora-fuzz-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    Folder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = Folder() / "save.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        engine::KeyValueStore store(file, std::chrono::milliseconds(0));
        (void)store.All();
        store.SetInt("gold", 7);
        FUZZ_CHECK(store.GetInt("gold") == 7);
    } catch (const engine::StoreOpenError&) {
        // Refused with the file left alone: what the program reports and exits on.
    }
    return 0;
}
