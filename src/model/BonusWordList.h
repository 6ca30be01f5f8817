#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The English words a board may offer beyond its answers: the shipped list words/english.txt, made
// at build time (lower-case a–z, four letters or more, one a line), held upper-case as tiles show
// letters. A word of any other letters is simply not in it.
class BonusWordList {
public:
    static constexpr std::size_t kMinLetters = 4;

    BonusWordList() = default;
    // One word a line, any case; lines of other letters or shorter than kMinLetters are left out.
    static BonusWordList FromText(std::string_view text);
    // The shipped list under the current resource root, read once per root. With none there, the
    // list is empty and no word is a bonus word (logged once) until one arrives (Resources::FileArrived).
    static const BonusWordList& Shipped();

    // `word` upper-case, as a selection spells it.
    bool Contains(std::string_view word) const;
    // Whether some listed word starts with `prefix` (upper-case); true for "".
    bool HasPrefix(std::string_view prefix) const;
    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }

private:
    std::vector<std::string> words_;  // sorted, unique, upper-case
};
