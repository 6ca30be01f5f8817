#pragma once
// The JSON object mapper: plain records <-> compact JSON objects, fields in declaration order.
#include <nlohmann/json.hpp>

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

// Reads an object into `out`, filling the members present. Returns false, leaving `out` as it was,
// when the text is not JSON, not an object, or holds a member of the wrong type.
template <class T>
bool FromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
    try {
        const OrderedJson j = OrderedJson::parse(text);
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
