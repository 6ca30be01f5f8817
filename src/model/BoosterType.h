#pragma once

// The three boosters; stored and authored as their integer values.
enum class BoosterType {
    NONE = 0,
    WORD_HINT_TILE = 1,  // reveals the next hidden letter of one word in the hint panel
    SHOW_FULL_WORD = 2,  // solves every word still on the layer
    SHUFFLE = 3,         // re-deals the layer on another stored board
};
