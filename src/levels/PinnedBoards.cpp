/*
 * Reads the JSON text of hand-laid boards into a map from level, layer and board to tile paths,
 * and answers lookups in it. Parse works from the outer object inwards and returns at the first
 * fault with its reason, so no half-read set gets out. It checks form and number range but knows
 * neither the template nor the level's words. Outside later picks out the pins that a level's
 * layer and board counts leave unused.
 */
#include "levels/PinnedBoards.h"

#include <charconv>

#include "engine/core/Json.h"

namespace {

bool ParseIndex(std::string_view s, int& out) {
    // The end-pointer test rejects "3a" and the sign test rejects "-1"; leading zeros pass, so
    // "01" reads as 1.
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

std::optional<PinnedBoards::Key> ParseKey(std::string_view s) {
    PinnedBoards::Key key;
    const auto a = s.find('/');
    // For "12/0/3", a is 2 and b is 4, giving 12, 0 and 3. A third slash stays in the board part
    // and fails there.
    const auto b = a == std::string_view::npos ? a : s.find('/', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    if (!ParseIndex(s.substr(0, a), key.level) || !ParseIndex(s.substr(a + 1, b - a - 1), key.layer) ||
        !ParseIndex(s.substr(b + 1), key.board) || key.level < 1)
        return std::nullopt;
    return key;
}

}  // namespace

std::string PinnedBoards::Key::ToString() const {
    return std::to_string(level) + "/" + std::to_string(layer) + "/" + std::to_string(board);
}

std::optional<PinnedBoards> PinnedBoards::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<PinnedBoards> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string problem;
    std::optional<engine::OrderedJson> parsed = engine::ParseJson(text, &problem);
    if (!parsed) return fail("not JSON: " + problem);
    const engine::OrderedJson& j = *parsed;
    if (!j.is_object()) return fail("expected an object of pinned boards");
    PinnedBoards out;
    for (const auto& [name, words] : j.items()) {
        const auto key = ParseKey(name);
        if (!key) return fail("'" + name + "' is not <level ID>/<layer>/<board>");
        if (!words.is_object()) return fail(name + ": expected an object of words");
        Paths paths;
        for (const auto& [word, tiles] : words.items()) {
            std::vector<int>& path = paths[word];
            const bool list = tiles.is_array();
            for (std::size_t i = 0; list && i < tiles.size(); ++i) {
                // The range is tested in the wide type, before the narrowing to int below.
                if (!tiles[i].is_number_integer() || tiles[i].get<long long>() < 0 || tiles[i].get<long long>() > 1'000'000)
                    return fail(name + ": '" + word + "': expected tile indexes, found " + tiles[i].dump());
                path.push_back(tiles[i].get<int>());
            }
            if (!list || path.empty()) return fail(name + ": '" + word + "': expected a list of tile indexes");
        }
        // Keys that read as the same numbers, such as "1/0/0" and "01/0/0", share one entry, and
        // the last one visited stays.
        out.pins_[*key] = std::move(paths);
    }
    return out;
}

// The pointer leads into the map, so it must not outlive this object; null means the board is not
// pinned.
const PinnedBoards::Paths* PinnedBoards::Find(const Key& key) const {
    const auto it = pins_.find(key);
    return it == pins_.end() ? nullptr : &it->second;
}

std::vector<PinnedBoards::Key> PinnedBoards::Outside(int level, int layers, int boards) const {
    std::vector<Key> out;
    for (const auto& [key, paths] : pins_)
        if (key.level == level && (key.layer >= layers || key.board >= boards)) out.push_back(key);
    return out;
}
