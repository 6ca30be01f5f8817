#include "save/SaveHandler.h"

bool SaveHandler::Check(std::string_view, const engine::KeyValueStore::Value&, std::string&) const { return true; }

std::string SaveHandler::KeepUnreadable(const std::string& baseKey, const std::string& text) {
    // The first copy keeps the plain name older versions wrote; later ones are numbered, never overwritten.
    for (int n = 1;; ++n) {
        const std::string key = n == 1 ? baseKey : baseKey + "_" + std::to_string(n);
        if (!engine::Prefs::HasKey(key)) {
            engine::Prefs::SetString(key, text);
            return key;
        }
        if (engine::Prefs::GetString(key) == text) return key;  // the same copy, kept already
    }
}

bool SaveHandler::IsUnreadableKey(std::string_view key, std::string_view baseKey) {
    if (!key.starts_with(baseKey)) return false;
    std::string_view rest = key.substr(baseKey.size());
    if (rest.empty()) return true;
    if (rest.front() != '_' || rest.size() < 2) return false;
    rest.remove_prefix(1);
    for (const char c : rest)
        if (c < '0' || c > '9') return false;
    return true;
}
