#include "config/BoosterPrices.h"

#include "config/Limits.h"

namespace config {

const config::Table<BoosterPrices>& BoosterPrices::Table() {
    using B = BoosterPrices;
    // A negative price would pay the player for every purchase.
    static const config::Table<B> table = [] {
        config::Table<B> t;
        t.Number("WORD_HINT_TILE", &B::WORD_HINT_TILE, 20, 0, Limits::kMaxGold)
            .Number("SHOW_FULL_WORD", &B::SHOW_FULL_WORD, 60, 0, Limits::kMaxGold)
            .Number("SHUFFLE", &B::SHUFFLE, 10, 0, Limits::kMaxGold);
        return t;
    }();
    return table;
}

}  // namespace config
