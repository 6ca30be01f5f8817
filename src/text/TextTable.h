#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

// One language's player-facing texts: an identifier to a text, which may hold placeholders in braces
// ("Level {n}") that are filled when it is shown.
class TextTable {
public:
    using Values = std::initializer_list<std::pair<std::string_view, std::string>>;

    // The members of `object`; a member that is not a text is left out and named in `refused`.
    static TextTable FromJson(const engine::OrderedJson& object, std::string_view file,
                              std::vector<std::string>* refused = nullptr);
    // The table in the text resource `path` (read as the settings are, within the same limits);
    // nullopt with the reason when it is missing or not a JSON object.
    static std::optional<TextTable> Load(std::string_view path, std::string* why = nullptr,
                                         std::vector<std::string>* refused = nullptr);
    static std::optional<TextTable> Parse(std::string_view text, std::string_view file, std::string* why = nullptr,
                                          std::vector<std::string>* refused = nullptr);

    const std::string* Find(std::string_view id) const;
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

    // `pattern` with every "{name}" of `values` replaced; other braces are left as they are.
    static std::string Fill(std::string_view pattern, Values values);

private:
    std::map<std::string, std::string, std::less<>> entries_;
};
