/*
 * Parses JSON text under limits, returning nothing and an optional message when the text is
 * refused. ParseJson checks the byte size, then scans nesting and member counts, then parses, and
 * finally walks the tree for numbers that do not fit an int. The order matters: both the parser
 * and the recursive walk come after the depth has been bounded.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

// A byte scan, so a hostile depth or a hostile object is refused before the parser allocates for it.
bool ShapeWithin(std::string_view text, const JsonLimits& limits, std::string* error) {
    // Members counted per open container; arrays hold no ':' outside strings, objects one per member.
    std::vector<int> members;
    // Brackets and colons inside strings must not count, and an escaped quote must not end the
    // string.
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The vector's size is the current depth: with maxDepth 2, the third opening bracket
            // is refused.
            if (static_cast<int>(members.size()) >= limits.maxDepth) {
                if (error) *error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
                return false;
            }
            members.push_back(0);
        } else if ((c == ']' || c == '}') && !members.empty()) {
            // Bracket kinds are not matched here; a mismatch is left for the parser to report.
            members.pop_back();
        } else if (c == ':' && !members.empty() && ++members.back() > limits.maxMembers) {
            if (error) *error = "an object with more than " + std::to_string(limits.maxMembers) + " members";
            return false;
        }
    }
    return true;
}

// Call it only with a number: the last branch reads the value as a float, and get_ref throws on a
// different type.
bool FitsInt(const OrderedJson& v) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // Tested first because is_number_integer is also true for unsigned values.
    if (v.is_number_unsigned())
        return v.get_ref<const OrderedJson::number_unsigned_t&>() <= static_cast<OrderedJson::number_unsigned_t>(hi);
    if (v.is_number_integer()) {
        const auto n = v.get_ref<const OrderedJson::number_integer_t&>();
        return n >= lo && n <= hi;
    }
    // With a 32-bit int, 2147483647.9 passes, as it truncates to the maximum, while 2147483648.0
    // is refused.
    const double d = v.get_ref<const OrderedJson::number_float_t&>();
    // Anything that truncates into the int range converts without undefined behaviour.
    return std::isfinite(d) && d > static_cast<double>(lo) - 1.0 && d < static_cast<double>(hi) + 1.0;
}

// Recursion is bounded by the depth limit checked before parsing.
const OrderedJson* FirstNumberOutOfRange(const OrderedJson& v) {
    if (v.is_number()) return FitsInt(v) ? nullptr : &v;
    if (v.is_structured())
        for (const auto& child : v)
            if (const OrderedJson* bad = FirstNumberOutOfRange(child)) return bad;
    return nullptr;
}

}  // namespace

std::optional<OrderedJson> ParseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        if (error)
            *error = "larger than " + std::to_string(limits.maxBytes) + " bytes (" + std::to_string(text.size()) + ")";
        return std::nullopt;
    }
    if (!ShapeWithin(text, limits, error)) return std::nullopt;
    OrderedJson j;
    try {
        j = OrderedJson::parse(text);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    // `bad` points into `j`, so the message is built while `j` is still alive.
    if (const OrderedJson* bad = FirstNumberOutOfRange(j)) {
        if (error) *error = "the number " + JsonDump(*bad) + " is outside the integer range";
        return std::nullopt;
    }
    return j;
}

}  // namespace engine
