// Text helpers and level-file line splitting on arbitrary bytes.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "model/LevelData.h"
#include "engine/core/Utf8.h"

using engine::Utf8;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    const std::string_view text = AsText(data, size);
    const std::vector<char32_t> cps = Utf8::Decode(text);
    FUZZ_CHECK(cps.size() == Utf8::Length(text));
    // A code point takes at least one byte, so decoding can't yield more of them than the input
    // has bytes.
    FUZZ_CHECK(cps.size() <= text.size());
    // Encoding what was decoded gives valid text even for malformed input; the letter and
    // substring checks below compare against it.
    const std::string clean = Utf8::Encode(cps);
    FUZZ_CHECK(Utf8::IsValid(clean));
    FUZZ_CHECK(Utf8::Decode(clean) == cps);

    // Letters joined again are the text with each malformed byte replaced, nothing merged.
    std::string joined;
    for (const std::string& letter : Utf8::Letters(text)) {
        FUZZ_CHECK(Utf8::Length(letter) == 1 && Utf8::IsValid(letter));
        joined += letter;
    }
    FUZZ_CHECK(joined == clean);
    // Empty input has no cps[mid] to read. With 5 code points mid is 2; with one it is 0 and the
    // first half is empty.
    if (!cps.empty()) {
        const std::size_t mid = cps.size() / 2;
        FUZZ_CHECK(Utf8::Substr(text, 0, mid) + Utf8::Substr(text, mid) == clean);
        FUZZ_CHECK(Utf8::At(text, mid) == Utf8::Encode(cps[mid]));
    }
    const std::string word = Utf8::RemoveWhiteSpace(text);
    FUZZ_CHECK(Utf8::IsValid(word));
    for (char32_t c : Utf8::Decode(word)) FUZZ_CHECK(!Utf8::IsWhiteSpace(c));
    FUZZ_CHECK(Utf8::IsValid(Utf8::ToUpper(text)));

    const std::string owned(text);
    const std::vector<std::string> lines = LevelData::SplitLines(owned);
    std::size_t feeds = 0;
    for (char c : owned) feeds += c == '\n';
    // Each line feed ends a line and the rest is one more: "a\nb\n" gives 3 lines, the last empty,
    // and empty input gives 1.
    FUZZ_CHECK(lines.size() == feeds + 1);
    for (const std::string& line : lines) FUZZ_CHECK(line.find('\n') == std::string::npos);
    return 0;
}
