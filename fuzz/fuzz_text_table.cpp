// A table of player-facing texts, and filling its placeholders.
#include <string>

#include "FuzzSupport.h"
#include "text/TextTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    const std::string_view text = AsText(data, size);
    std::string why;
    std::vector<std::string> refused;
    const auto table = TextTable::Parse(text, "fuzz", &why, &refused);
    FUZZ_CHECK(table || !why.empty());
    if (!table) return 0;
    for (const auto& [id, value] : table->entries()) {
        // A value never expands again: filling with texts free of braces leaves no placeholder it named.
        const std::string filled = TextTable::Fill(value, {{"n", "1"}, {"name", "x"}});
        FUZZ_CHECK(filled.find("{n}") == std::string::npos && filled.find("{name}") == std::string::npos);
    }
    return 0;
}
