/*
 * Turns a JSON object into a map from identifiers to texts, and fills placeholders in a text. Load
 * and Parse differ only in where the JSON comes from; both hand the parsed object to FromJson, so
 * a member of the wrong type costs that one entry and not the whole table.
 */
#include "text/TextTable.h"

#include "config/Loader.h"

TextTable TextTable::FromJson(const engine::OrderedJson& object, std::string_view file,
                              std::vector<std::string>* refused) {
    TextTable table;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it->is_string()) {
            table.entries_.emplace(it.key(), it->get<std::string>());
        } else if (refused) {
            std::string shown = engine::JsonDump(*it);
            // The limit counts bytes: a value of 41 or more is cut to 37 and the three dots bring
            // it back to 40.
            if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
            refused->push_back(std::string(file) + ": " + it.key() + " " + shown + " is not a text; it is left out.");
        }
    }
    return table;
}

std::optional<TextTable> TextTable::Load(std::string_view path, std::string* why, std::vector<std::string>* refused) {
    config::Loader::Outcome out;
    const std::optional<engine::OrderedJson> j = config::Loader::LoadObject(path, out);
    if (!j) {
        if (why) *why = out.error;
        return std::nullopt;
    }
    return FromJson(*j, path, refused);
}

std::optional<TextTable> TextTable::Parse(std::string_view text, std::string_view file, std::string* why,
                                          std::vector<std::string>* refused) {
    std::string error;
    const std::optional<engine::OrderedJson> j = engine::ParseJson(text, &error);
    if (!j || !j->is_object()) {
        if (why) *why = j ? "not a JSON object" : error;
        return std::nullopt;
    }
    return FromJson(*j, file, refused);
}

// The pointer leads into the table's own map, so it must not outlive the table.
const std::string* TextTable::Find(std::string_view id) const {
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

// Copies the pattern in one pass from left to right, so braces inside an inserted value are not
// expanded again. An opening brace that is never closed ends the loop, and the rest is copied as
// it stands.
std::string TextTable::Fill(std::string_view pattern, Values values) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t open = pattern.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = pattern.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(pattern.substr(i, open - i));
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const std::pair<std::string_view, std::string>* value = nullptr;
        // The loop runs to the end, so the last of two values with the same name is used.
        for (const auto& v : values)
            if (v.first == name) value = &v;
        if (value) {
            out.append(value->second);
            i = close + 1;
        } else {
            // Only the brace is copied, and the search resumes right behind it. In "{a {n}" the
            // first name read is "a {n", which is unknown, yet "{n}" is still found and filled.
            out.push_back('{');
            i = open + 1;
        }
    }
    out.append(pattern.substr(i));
    return out;
}
