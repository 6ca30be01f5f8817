#pragma once
#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Boards laid out by hand for the authoring mode: a test that needs words placed next to each other
// on purpose cannot get them from random walks. Text form, tiles by index in the layer template:
//   {"<level ID>/<layer>/<board>": {"<word>": [tile, ...], ...}, ...}
class PinnedBoards {
public:
    using Paths = std::map<std::string, std::vector<int>>;  // word -> its tiles, in letter order
    struct Key {
        int level = 0;
        int layer = 0;
        int board = 0;

        std::string ToString() const;  // "1/0/0", as written in the text
        auto operator<=>(const Key&) const = default;
    };

    // nullopt with the reason when the text is not of that form.
    static std::optional<PinnedBoards> Parse(std::string_view text, std::string* error = nullptr);

    const Paths* Find(const Key& key) const;
    // The pins of `level` outside its `layers` layers of `boards` boards: they would never be used.
    std::vector<Key> Outside(int level, int layers, int boards) const;
    bool empty() const { return pins_.empty(); }

private:
    std::map<Key, Paths> pins_;
};
