#include "model/BonusWordList.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
constexpr std::string_view kResource = "words/english";
}  // namespace

BonusWordList BonusWordList::FromText(std::string_view text) {
    BonusWordList list;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() < kMinLetters) continue;
        std::string upper;
        upper.reserve(line.size());
        bool letters = true;
        for (char c : line) {
            if (c >= 'a' && c <= 'z') upper += static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z') upper += c;
            else letters = false;
        }
        if (letters) list.words_.push_back(std::move(upper));
    }
    std::sort(list.words_.begin(), list.words_.end());
    list.words_.erase(std::unique(list.words_.begin(), list.words_.end()), list.words_.end());
    return list;
}

const BonusWordList& BonusWordList::Shipped() {
    // Tests and --assets switch roots; each root's list is read the first time it is asked for. A
    // list not there yet (the browser's page fetches it after the first frame) is looked for again
    // once a file has arrived, so that bonus words count from then on.
    struct Read {
        BonusWordList list;
        bool found = false;
        std::uint64_t arrivals = 0;
    };
    static std::map<std::filesystem::path, std::unique_ptr<Read>> byRoot;
    std::unique_ptr<Read>& read = byRoot[engine::Resources::Root()];
    const bool first = !read;
    if (first) read = std::make_unique<Read>();
    if (!read->found && (first || read->arrivals != engine::Resources::Arrivals())) {
        read->arrivals = engine::Resources::Arrivals();
        if (engine::Resources::Exists(kResource)) {
            read->found = true;
            if (auto text = engine::Resources::TryLoadText(kResource)) read->list = FromText(*text);
        } else if (first) {
            engine::Log::Info("[BonusWordList] No word list under the assets folder: no word is a bonus word.");
        }
    }
    return read->list;
}

bool BonusWordList::Contains(std::string_view word) const {
    return std::binary_search(words_.begin(), words_.end(), word,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

bool BonusWordList::HasPrefix(std::string_view prefix) const {
    auto it = std::lower_bound(words_.begin(), words_.end(), prefix,
                               [](const std::string& a, std::string_view b) { return std::string_view(a) < b; });
    return it != words_.end() && std::string_view(*it).starts_with(prefix);
}

#ifdef __EMSCRIPTEN__
// The page wrote the list in after the first frame: read it now, between frames, rather than on the
// release of the next long word.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_read_words() { BonusWordList::Shipped(); }
#endif
