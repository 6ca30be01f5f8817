// The level catalogue.
#include <vector>

#include "FuzzSupport.h"
#include "scene/GameConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    std::vector<PackData> packs;
    std::vector<LevelData> levels;
    std::string error;
    if (!GameConfig::ReadCatalogue(AsText(data, size), packs, levels, &error)) {
        // A refusal gives a reason and leaves both lists empty: half a catalogue must never come
        // back.
        FUZZ_CHECK(!error.empty() && packs.empty() && levels.empty());
        return 0;
    }
    // The results don't matter; both reads just have to work on whatever level was accepted.
    for (const LevelData& level : levels) {
        (void)level.FoundWordsKey();
        (void)level.textAsset.name;
    }
    return 0;
}
