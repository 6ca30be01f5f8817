#pragma once
#include <string_view>

#include "config/Table.h"

namespace config {

// The gold one booster costs while none is owned, config/boosters.json. The prices and their range
// are in the table, and nowhere else.
struct BoosterPrices {
    int WORD_HINT_TILE;
    int SHOW_FULL_WORD;
    int SHUFFLE;

    BoosterPrices() { Table().Reset(*this); }
    static constexpr std::string_view kPath = "config/boosters";
    static constexpr bool kMissingIsError = true;
    static const config::Table<BoosterPrices>& Table();
};

}  // namespace config
