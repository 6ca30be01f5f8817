// The engine's JSON parser under its limits, and what readers do next with a value.
#include "FuzzSupport.h"
#include "engine/core/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    const std::string_view text = AsText(data, size);
    std::string error;
    const std::optional<engine::OrderedJson> value = engine::ParseJson(text, &error);
    FUZZ_CHECK(value || !error.empty());
    if (!value) return 0;
    // Copy, compare and write out recurse through the value: the depth limit keeps them on the stack.
    const engine::OrderedJson copy = *value;
    FUZZ_CHECK(copy == *value);
    const std::string written = engine::JsonDump(copy);
    FUZZ_CHECK(engine::ParseJson(written).has_value());
    return 0;
}
