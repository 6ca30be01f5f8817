#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

// Every JSON text that holds an array is stored as {"private_ad":[...]}.
class JsonArray {
public:
    // The record an array is wrapped in; its one public field names the member.
    template <class T>
    struct Wrapper {
        std::vector<T> private_ad;
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return engine::ToJsonText(Wrapper<T>{array});
    }
    // Decodes the wrapper form; false (with the reason) when the text is not that form, including an
    // object that lacks the "private_ad" member.
    template <class T>
    static bool TryFromJson(std::string_view text, std::vector<T>& out, std::string* error = nullptr) {
        Wrapper<T> w;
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

template <class T>
void to_json(nlohmann::ordered_json& j, const JsonArray::Wrapper<T>& w) {
    j = nlohmann::ordered_json::object();
    j["private_ad"] = w.private_ad;
}
template <class T>
void from_json(const nlohmann::ordered_json& j, JsonArray::Wrapper<T>& w) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object");
    const auto it = j.find("private_ad");
    if (it == j.end()) throw std::invalid_argument("no \"private_ad\" member");
    it->get_to(w.private_ad);
}
