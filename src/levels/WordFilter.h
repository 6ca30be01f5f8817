#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LayerTemplateData;

// Words no board may let a player trace (assets/words/offensive.txt: one lower-case word a line).
// A word is traceable when its letters lie, in order, on distinct tiles each a template neighbour
// of the one before, whichever answers those tiles belong to.
class WordFilter {
public:
    WordFilter() = default;
    // One word a line; blank lines and lines starting with '#' are skipped; case is folded.
    explicit WordFilter(std::string_view text);

    // The shipped list under the resources root, read once per root; a missing list filters nothing.
    static const WordFilter& Offensive();
    static constexpr const char* kResource = "words/offensive";

    // The first listed word that can be traced over `letters` (template tile index -> its letter).
    // A listed word that stands inside one of `answers`, forwards or backwards (RAPE in GRAPE), is
    // passed over: the answer's own tiles always spell it, so no deal could keep it off the board.
    std::optional<std::string> FirstTraceable(const LayerTemplateData& layerTemplate,
                                              const std::map<int, std::string>& letters,
                                              const std::vector<std::string>& answers = {}) const;
    bool Empty() const { return words_.empty(); }
    std::size_t Size() const { return words_.size(); }

private:
    std::vector<std::vector<std::string>> words_;  // each word as its upper-case letters
    std::vector<std::string> spelled_;             // as listed, for reports
};
