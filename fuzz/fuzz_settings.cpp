// The game controller's settings file, through the settings loader.
#include "FuzzSupport.h"
#include "config/GameSettings.h"
#include "config/Loader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    config::Loader::Outcome outcome;
    const config::GameSettings s = config::Loader::Read<config::GameSettings>(AsText(data, size), "fuzz", outcome);
    FUZZ_CHECK(outcome.readable || !outcome.error.empty());
    FUZZ_CHECK(outcome.lines.size() == outcome.refusals.size());
    // Whatever the text, every value is in its range.
    FUZZ_CHECK(s.COMPLETED_STAGES_EARN_GOLD >= 0 && s.TOTAL_SHUFFLE_GIRD_ONE_LEVEL >= 1);
    FUZZ_CHECK(s.dataDefaultFirstPlayGame.gold >= 0 && s.dataDefaultFirstPlayGame.lastLevel >= 1);
    for (const int gift : s.rewardDailyGifts) FUZZ_CHECK(gift >= 0);
    return 0;
}
