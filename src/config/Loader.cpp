/*
 * Gets a settings file as far as a JSON object, or records why it could not. Open loads the text
 * and passes it to Parse, which Loader::Read also calls directly for text already in memory.
 */
#include "config/Loader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace config {

std::optional<engine::OrderedJson> Loader::Open(std::string_view path, bool missingIsError, bool quiet, Outcome& out) {
    const std::optional<std::string> text = engine::Resources::TryLoadText(path);
    if (!text) {
        out.error = "there is no file " + std::string(path);
        // A missing file is logged just for record types that ask for it; the error is in the
        // outcome either way.
        if (missingIsError && !quiet)
            engine::Log::Error("[Config] No settings file " + std::string(path) + "; the built-in values are used.");
        return std::nullopt;
    }
    out.found = true;
    std::optional<engine::OrderedJson> j = Parse(*text, path, out);
    if (!j && !quiet)
        engine::Log::Error("[Config] Settings file " + std::string(path) + " cannot be read (" + out.error +
                           "); the built-in values are used.");
    return j;
}

std::optional<engine::OrderedJson> Loader::Parse(std::string_view text, std::string_view, Outcome& out) {
    std::optional<engine::OrderedJson> j = engine::ParseJson(text, &out.error);
    // Text such as [1, 2] is valid JSON but has no members to look up, so it counts as unreadable.
    if (j && !j->is_object()) {
        out.error = "not a JSON object";
        j.reset();
    }
    out.readable = j.has_value();
    return j;
}

void Loader::LogRefusals(const Outcome& out) {
    for (const std::string& line : out.lines) engine::Log::Error("[Config] " + line);
}

}  // namespace config
