// The board template every layer is laid on.
#include "FuzzSupport.h"
#include "levels/LayerTemplateData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    std::string error;
    const std::optional<LayerTemplateData> parsed = LayerTemplateData::Parse(AsText(data, size), &error);
    if (!parsed) {
        // A refusal has to give its reason.
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const int n = static_cast<int>(parsed->tiles.size());
    // Neighbours are indexes into tiles: with 3 tiles, 0 to 2 pass, while -1 or 3 stops the run.
    for (const LayerTemplateData::Tile& tile : parsed->tiles)
        for (int neighbour : tile.neighbours) FUZZ_CHECK(neighbour >= 0 && neighbour < n);
    return 0;
}
