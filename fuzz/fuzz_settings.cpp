// The game controller's settings file.
#include "FuzzSupport.h"
#include "scene/GameConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    GameSettings settings;
    // Taken before the read, because ReadSettings is handed settings itself and the check below
    // needs the untouched values.
    const GameSettings before = settings;
    std::string error;
    if (!GameConfig::ReadSettings(AsText(data, size), settings, &error)) {
        // A refusal must be explained; an accepted file only has to be read without a crash.
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(engine::ToJsonText(settings) == engine::ToJsonText(before));  // a refused file changes nothing
    }
    return 0;
}
