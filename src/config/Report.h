#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace config {

// The values refused while reading one settings file: each names the file and the key, says what
// was wrong with the value and what is used in its place.
class Report {
public:
    struct Refusal {
        std::string key;      // dotted, with list places: "groups[2].goldReward"
        std::string why;      // "-5 is outside 0 … 1000000"
        std::string outcome;  // "the default 30 is kept"
    };

    explicit Report(std::string_view file) : file_(file) {}

    void Refuse(std::string key, std::string why, std::string outcome);

    const std::string& file() const { return file_; }
    const std::vector<Refusal>& refusals() const { return refusals_; }
    // "config/game: GOLD_REWARD_FREE_COIN -5 is outside 0 … 1000000; the default 30 is kept."
    std::string Line(const Refusal& r) const;

private:
    std::string file_;
    std::vector<Refusal> refusals_;
};

}  // namespace config
