// A player script as --script reads it: every line checked before anything runs.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tools/PlayerScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    const std::string text(AsText(data, size));
    std::vector<PlayerScript::Line> lines;
    std::string error;
    if (!PlayerScript::Parse(text, lines, &error)) {
        // rfind from position 0 can match only at the start, so this tests the prefix.
        FUZZ_CHECK(error.rfind("script line ", 0) == 0);
        return 0;
    }
    int last = 0;
    for (const PlayerScript::Line& line : lines) {
        FUZZ_CHECK(!line.words.empty());
        // Numbers strictly rise from 1 but may skip: 1, 4, 5 passes, 4, 4 stops the run.
        FUZZ_CHECK(line.number > last);
        last = line.number;
    }
    return 0;
}
