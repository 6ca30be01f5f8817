#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A letter is one Unicode code point; every length and index the game counts goes through here.
class Utf8 {
public:
    // Malformed bytes decode as U+FFFD, one per byte, so counting never stalls or throws. Every
    // function that returns text returns U+FFFD in their place: a stray byte never joins its
    // neighbours into another letter.
    static std::vector<char32_t> Decode(std::string_view s);
    // A surrogate or a value past U+10FFFF encodes as U+FFFD.
    static std::string Encode(char32_t cp);
    static std::string Encode(const std::vector<char32_t>& cps);
    static std::size_t Length(std::string_view s);
    // Code point i as its own string; empty when out of range.
    static std::string At(std::string_view s, std::size_t index);
    // Code points [start, start+count).
    static std::string Substr(std::string_view s, std::size_t start, std::size_t count = std::string::npos);
    static std::vector<std::string> Letters(std::string_view s);
    // The Unicode White_Space property.
    static bool IsWhiteSpace(char32_t cp);
    static std::string RemoveWhiteSpace(std::string_view s);
    // Simple upper-casing for ASCII, Latin-1 and the Turkish letters the game uses.
    static std::string ToUpper(std::string_view s);
    static bool IsValid(std::string_view s);
};

}  // namespace engine
