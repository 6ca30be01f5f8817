#pragma once
// The JSON object mapper: plain records <-> compact JSON objects, fields in declaration order.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

// A JSON number as an int, refused (std::out_of_range) when it, or the whole part of a fraction, lies
// outside the int range: the plain conversion of such a number is undefined behaviour.
template <class BasicJsonType>
int JsonToInt(const BasicJsonType& j) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    if (j.is_number_unsigned()) {
        const auto u = j.template get_ref<const typename BasicJsonType::number_unsigned_t&>();
        if (u <= static_cast<typename BasicJsonType::number_unsigned_t>(hi)) return static_cast<int>(u);
    } else if (j.is_number_integer()) {
        const auto n = j.template get_ref<const typename BasicJsonType::number_integer_t&>();
        if (n >= lo && n <= hi) return static_cast<int>(n);
    } else if (j.is_number_float()) {
        const double d = j.template get_ref<const typename BasicJsonType::number_float_t&>();
        if (std::isfinite(d) && d > static_cast<double>(lo) - 1.0 && d < static_cast<double>(hi) + 1.0)
            return static_cast<int>(d);
    } else if (j.is_boolean()) {
        return j.template get_ref<const typename BasicJsonType::boolean_t&>() ? 1 : 0;
    } else {
        throw std::invalid_argument(std::string("type must be number, but is ") + j.type_name());
    }
    throw std::out_of_range("the number " + j.dump() + " is outside the integer range");
}

// Compact text; invalid UTF-8 in a string is replaced rather than thrown.
inline std::string JsonDump(const OrderedJson& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <class T>
std::string ToJsonText(const T& record) {
    OrderedJson j = record;
    return JsonDump(j);
}

// What every reader accepts. Deep nesting would exhaust the stack of the recursive steps that follow
// a parse (copy, compare, dump, record decoding) and each member added to an object is looked up among
// those before it, so both are refused before a value is built; every number the game reads must fit
// an int, so nothing is converted out of range.
struct JsonLimits {
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxMembers = 10000;
    std::size_t maxBytes = kMaxBytes;
    int maxDepth = kMaxDepth;
    int maxMembers = kMaxMembers;
};

// The one way the engine and the game parse JSON text: nullopt with the reason when the text is not
// JSON or lies outside the limits.
std::optional<OrderedJson> ParseJson(std::string_view text, std::string* error = nullptr,
                                     const JsonLimits& limits = {});

// Reads an object into `out`, filling the members present. Returns false, leaving `out` as it was,
// when the text is not JSON within the limits, not an object, or holds a member of the wrong type.
template <class T>
bool FromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
    try {
        std::optional<OrderedJson> parsed = ParseJson(text, error);
        if (!parsed) return false;
        const OrderedJson& j = *parsed;
        if (!j.is_object()) {
            if (error) *error = "not a JSON object";
            return false;
        }
        T tmp = out;
        j.get_to(tmp);
        out = std::move(tmp);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine

NLOHMANN_JSON_NAMESPACE_BEGIN
// Every int read from JSON anywhere in the program, through any reader, converts with the range check.
template <>
struct adl_serializer<int, void> {
    template <class BasicJsonType>
    static void from_json(const BasicJsonType& j, int& out) {
        out = engine::JsonToInt(j);
    }
    template <class BasicJsonType>
    static void to_json(BasicJsonType& j, int value) {
        ::nlohmann::to_json(j, value);
    }
};
NLOHMANN_JSON_NAMESPACE_END

#define ENGINE_JSON_FROM_FOUND(v1)                                                          \
    if (auto nlohmann_json_it = nlohmann_json_j.find(#v1); nlohmann_json_it != nlohmann_json_j.end()) \
        nlohmann_json_it->get_to(nlohmann_json_t.v1);

// Declares the mapping of a plain record: to_json writes the listed fields in order; from_json fills
// the members found and leaves the others untouched. Put it in the record's namespace.
#define JSON_RECORD(Type, ...)                                                                          \
    [[maybe_unused]] inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) { \
        nlohmann_json_j = nlohmann::ordered_json::object();                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                         \
    }                                                                                                    \
    [[maybe_unused]] inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        if (!nlohmann_json_j.is_object()) throw std::invalid_argument("expected a JSON object for " #Type); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FROM_FOUND, __VA_ARGS__))                   \
    }
