// The inner texts of a position file, each held in a JSON string of the level above: the input is
// read as a layer text (its boards, one board alone, the whole layer) and as a board text (its
// words, the whole board), and the readings must agree with one another.
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "levels/LevelPositionCodec.h"

using Codec = LevelPositionCodec;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    const std::string_view text = AsText(data, size);
    const Codec::Where layerAt{.layer = 0};

    Codec::Error error;
    const std::optional<std::vector<std::string>> boards = Codec::BoardTexts(text, layerAt, &error);
    FUZZ_CHECK(boards || !error.message.empty());
    const std::optional<Codec::Layer> layer = Codec::DecodeLayer(text, layerAt, &error);
    if (layer) FUZZ_CHECK(boards && boards->size() == layer->size());
    constexpr int kBoardsTried = 12;  // the shipped files hold 10 boards a layer
    for (int b = -1; b < kBoardsTried; ++b) {
        Codec::Error one;
        const std::optional<std::string> board = Codec::BoardText(text, b, layerAt, &one);
        // The board alone is read without the others, so it may be read where the whole layer is
        // not; where both are, they agree.
        const bool there = boards && b >= 0 && b < static_cast<int>(boards->size());
        if (there) FUZZ_CHECK(board && *board == (*boards)[static_cast<std::size_t>(b)]);
        if (!board) FUZZ_CHECK(!one.message.empty());
        if (b < 0) FUZZ_CHECK(!board);
    }

    const Codec::Where boardAt{.layer = 0, .board = 0};
    const std::optional<std::vector<std::string>> words = Codec::WordTexts(text, boardAt, &error);
    const std::optional<Codec::Board> board = Codec::DecodeBoard(text, boardAt, &error);
    if (board) {
        FUZZ_CHECK(words && words->size() == board->size());
        // What was read is written back in the one form, and reads back the same.
        FUZZ_CHECK(Codec::DecodeBoard(Codec::EncodeBoard(*board), boardAt) == board);
    }
    return 0;
}
