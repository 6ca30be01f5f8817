#pragma once
// The JSON object mapper: plain records <-> compact JSON objects, fields in declaration order.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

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
// a parse (copy, compare, dump, record decoding), so it is refused before a value is built; every
// number the game reads must fit an int, so nothing is converted out of range.
struct JsonLimits {
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxDepth = 64;
    std::size_t maxBytes = kMaxBytes;
    int maxDepth = kMaxDepth;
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
