#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"

// Every JSON text that holds an array is stored as {"private_ad":[...]}.
template <class T>
struct JsonArrayWrapper {
    std::vector<T> private_ad;
};

template <class T>
void to_json(nlohmann::ordered_json& j, const JsonArrayWrapper<T>& w) {
    j = nlohmann::ordered_json::object();
    j["private_ad"] = w.private_ad;
}
template <class T>
void from_json(const nlohmann::ordered_json& j, JsonArrayWrapper<T>& w) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object");
    if (auto it = j.find("private_ad"); it != j.end()) it->get_to(w.private_ad);
}

class JsonArray {
public:
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return engine::ToJsonText(JsonArrayWrapper<T>{array});
    }
    // Decodes the wrapper form; false (with the reason) when the text is not that form.
    template <class T>
    static bool TryFromJson(std::string_view text, std::vector<T>& out, std::string* error = nullptr) {
        JsonArrayWrapper<T> w;
        if (!engine::FromJsonText(text, w, error)) return false;
        out = std::move(w.private_ad);
        return true;
    }
    // As TryFromJson; text that cannot be decoded is logged and reads as an empty array.
    template <class T>
    static std::vector<T> FromJson(std::string_view text) {
        std::vector<T> out;
        std::string error;
        if (!TryFromJson(text, out, &error)) engine::Log::Error("[JsonArray] Cannot decode array: " + error);
        return out;
    }
};
