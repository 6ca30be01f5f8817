/*
 * Finds a listed word that a player could trace over neighbouring tiles of a lettered board. The
 * constructor reads a list with one word per line into two parallel vectors, upper-case letters
 * for matching and the line's spelling for the answer. FirstTraceable first drops words contained
 * in the board's own answers, then searches depth first from each tile bearing the word's first
 * letter. Offensive supplies a filter built from a resource and kept for later calls.
 */
#include "levels/WordFilter.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "levels/LayerTemplateData.h"

WordFilter::WordFilter(std::string_view text) {
    std::set<std::string> seen;
    std::size_t start = 0;
    // A last line without a newline is read too: "ab\ncd" gives starts 0 and 3, then 6, which is
    // past size 5 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = engine::Utf8::RemoveWhiteSpace(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const std::string upper = engine::Utf8::ToUpper(line);
        // Words differing only in case count once, under the first spelling. Skipping before both
        // pushes keeps the two vectors aligned by index.
        if (!seen.insert(upper).second) continue;
        words_.push_back(engine::Utf8::Letters(upper));
        spelled_.push_back(line);
    }
}

const WordFilter& WordFilter::Offensive() {
    // Tests switch the resources root; keep one list per root.
    static std::map<std::filesystem::path, WordFilter> cache;
    const auto& root = engine::Resources::Root();
    if (auto it = cache.find(root); it != cache.end()) return it->second;
    // A folder of assets without the list (a test's own) filters nothing.
    const std::string text = engine::Resources::Exists(kResource) ? engine::Resources::LoadText(kResource) : "";
    // Map entries do not move on later inserts, so references handed out earlier stay valid.
    return cache.emplace(root, WordFilter(text)).first->second;
}

namespace {
bool Contains(const std::vector<std::string>& in, const std::vector<std::string>& part) {
    // std::search reports an empty part as found at the start, hence the separate test.
    return !part.empty() && std::search(in.begin(), in.end(), part.begin(), part.end()) != in.end();
}
}  // namespace

std::optional<std::string> WordFilter::FirstTraceable(const LayerTemplateData& layerTemplate,
                                                      const std::map<int, std::string>& letters,
                                                      const std::vector<std::string>& answers) const {
    std::vector<std::vector<std::string>> inside;  // answers as letters, forwards and backwards
    for (const std::string& a : answers) {
        inside.push_back(engine::Utf8::Letters(engine::Utf8::ToUpper(a)));
        // A path can be traced from either end: the answer STAR also lets RATS be traced, so RATS
        // must not fail the board.
        inside.emplace_back(inside.back().rbegin(), inside.back().rend());
    }
    std::map<int, std::string> upper;
    for (const auto& [tile, letter] : letters) upper[tile] = engine::Utf8::ToUpper(letter);
    std::set<int> onPath;
    const std::vector<std::string>* word = nullptr;
    // `tile` is the last tile taken and `next` the index of the letter still to match; a
    // one-letter word succeeds at once.
    std::function<bool(int, std::size_t)> extend = [&](int tile, std::size_t next) {
        if (next == word->size()) return true;
        if (tile < 0 || static_cast<std::size_t>(tile) >= layerTemplate.tiles.size()) return false;
        for (const int n : layerTemplate.tiles[static_cast<std::size_t>(tile)].neighbours) {
            const auto it = upper.find(n);
            if (it == upper.end() || it->second != (*word)[next] || onPath.count(n)) continue;
            onPath.insert(n);
            const bool found = extend(n, next + 1);
            // Freed again so that another branch may pass through this tile.
            onPath.erase(n);
            if (found) return true;
        }
        return false;
    };
    for (std::size_t w = 0; w < words_.size(); ++w) {
        word = &words_[w];
        if (word->empty() ||
            std::any_of(inside.begin(), inside.end(), [&](const auto& a) { return Contains(a, *word); }))
            continue;
        for (const auto& [tile, letter] : upper) {
            if (letter != word->front()) continue;
            onPath = {tile};
            if (extend(tile, 1)) return spelled_[w];
        }
    }
    return std::nullopt;
}
