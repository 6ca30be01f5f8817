/*
 * Walks UTF-8 strings one code point at a time and builds counting, slicing, upper-casing and
 * validation on that walk. Next does the decoding for every reader of a string, directly or
 * through Decode and Substr, and moves forward by at least one byte, so the loops end on malformed
 * input too. Positions and counts are therefore in code points, with each undecodable byte
 * counting as one. Functions that copy text keep the original bytes of well-formed letters, while
 * ToUpper decodes and encodes again.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {
// Returns the code point at s[i] and advances i; malformed input yields U+FFFD and one byte.
char32_t Next(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // Gives the low six bits of the byte k places on, or -1 when the string ends first or the byte
    // is not of the form 10xxxxxx.
    auto cont = [&](std::size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) { ++i; return b0; }
    int len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    else { ++i; return 0xFFFD; }
    for (int k = 1; k < len; ++k) {
        const int c = cont(static_cast<std::size_t>(k));
        // Only the lead byte is consumed, so the byte that broke the sequence is read afresh: E2
        // 41 gives U+FFFD and then 'A'.
        if (c < 0) { ++i; return 0xFFFD; }
        cp = (cp << 6) | static_cast<char32_t>(c);
    }
    // Smallest value allowed for each length, which rejects overlong forms: C0 80 decodes to 0
    // with length 2, below 0x80. Surrogates and values past 0x10FFFF, such as F4 90 80 80
    // (0x110000), fail as well.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += static_cast<std::size_t>(len);
    return cp;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Appends the code point that ends at i: its own bytes when well formed, else U+FFFD, so a stray
// byte can never join the bytes next to it into some other letter.
void AppendDecoded(std::string& out, std::string_view s, std::size_t from, std::size_t i, char32_t cp) {
    if (cp == 0xFFFD) out.append(kReplacement);
    else out.append(s.substr(from, i - from));
}
}  // namespace

std::vector<char32_t> Utf8::Decode(std::string_view s) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

std::string Utf8::Encode(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::string(kReplacement);
    std::string out;
    // U+20AC takes the three-byte branch: E0|2, 80|02, 80|2C, which gives E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Utf8::Encode(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) out += Encode(c);
    return out;
}

std::size_t Utf8::Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

// A start past the end gives an empty string, and a count that runs past it is cut short.
std::string Utf8::Substr(std::string_view s, std::size_t start, std::size_t count) {
    std::size_t i = 0, idx = 0;
    while (i < s.size() && idx < start) { Next(s, i); ++idx; }
    std::string out;
    for (std::size_t taken = 0; i < s.size() && taken < count; ++taken) {
        const std::size_t from = i;
        const char32_t cp = Next(s, i);
        AppendDecoded(out, s, from, i, cp);
    }
    return out;
}

std::string Utf8::At(std::string_view s, std::size_t index) { return Substr(s, index, 1); }

std::vector<std::string> Utf8::Letters(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t from = i;
        const char32_t cp = Next(s, i);
        out.emplace_back();
        AppendDecoded(out.back(), s, from, i, cp);
    }
    return out;
}

bool Utf8::IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string Utf8::RemoveWhiteSpace(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t from = i;
        const char32_t cp = Next(s, i);
        if (!IsWhiteSpace(cp)) AppendDecoded(out, s, from, i, cp);
    }
    return out;
}

std::string Utf8::ToUpper(std::string_view s) {
    std::string out;
    for (char32_t c : Decode(s)) {
        // Upper case lies 32 below in ASCII and Latin-1 (U+00E9 to U+00C9), except for the
        // division sign 0xF7. In Latin Extended-A the cases are neighbours: lower case is odd in
        // two ranges and even in 0x139 to 0x148. Dotless i must be tested before the odd rule,
        // which would turn it into 0x130. Other letters pass through unchanged.
        if (c >= 'a' && c <= 'z') c -= 32;
        else if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 32;
        else if (c == 0x131) c = 'I';  // dotless ı
        else if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && (c & 1)) c -= 1;
        else if (c >= 0x139 && c <= 0x148 && !(c & 1)) c -= 1;
        out += Encode(c);
    }
    return out;
}

bool Utf8::IsValid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t from = i;
        const char32_t cp = Next(s, i);
        // A real U+FFFD in the input decodes to the same value as an error, so the consumed bytes
        // decide: three for the real one, a single byte for an error.
        if (cp == 0xFFFD && s.substr(from, i - from) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

}  // namespace engine
