// The stored profile: decoded over the first-start profile, then brought into range.
#include "FuzzSupport.h"
#include "save/DataInGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    DataInGame firstStart;
    firstStart.gold = 200;
    firstStart.lastLevel = 1;
    firstStart.boosterShuffle = 3;
    DataInGame profile;
    std::string error;
    if (!DataInGame::Decode(AsText(data, size), firstStart, profile, &error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    constexpr int kLevels = 30;
    profile.ClampToRange(kLevels);
    // With 30 levels lastLevel may reach 31, one past the last, while levelDaily counts from zero
    // and ends at 29.
    FUZZ_CHECK(profile.lastLevel >= 1 && profile.lastLevel <= kLevels + 1);
    FUZZ_CHECK(profile.levelDaily >= 0 && profile.levelDaily < kLevels);
    for (int count : {profile.gold, profile.boosterShuffle, profile.boosterWordHintTile, profile.boosterShowFullWord})
        FUZZ_CHECK(count >= 0 && count <= DataInGame::kMaxCount);
    // A second clamp has to report nothing, which shows that the first one left no value for it to
    // correct.
    FUZZ_CHECK(profile.ClampToRange(kLevels).empty());
    // What the game saves it reads back the same.
    DataInGame again;
    // Encoded only after the clamp, so the round trip is checked on values in range; the profiles
    // are compared through their JSON text.
    FUZZ_CHECK(DataInGame::Decode(engine::ToJsonText(profile), firstStart, again, nullptr));
    FUZZ_CHECK(engine::ToJsonText(again) == engine::ToJsonText(profile));
    return 0;
}
