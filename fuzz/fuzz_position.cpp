// A level's position file, read layer by layer and board by board as the board reads it.
#include <vector>

#include "FuzzSupport.h"
#include "board/WordHexaContainer.h"
#include "save/WordData.h"
#include "engine/core/Utf8.h"
#include "save/JsonArray.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    std::vector<std::string> layers;
    if (!JsonArray::TryFromJson<std::string>(AsText(data, size), layers)) return 0;
    std::vector<WordData> words(2);
    words[0].word = "COW";
    words[1].word = "PIG";
    words[1].completed = true;
    const std::vector<WordData*> layerWords = {&words[0], &words[1]};
    constexpr int kBoardsTried = 12;  // the shipped files hold 10 boards a layer
    for (const std::string& layer : layers) {
        for (int board = 0; board < kBoardsTried; ++board) {
            std::vector<std::string> boards;
            LevelPositionCodec::Error error;
            // Both readings: the board alone (the game's), and every board of the layer (the tools').
            const std::vector<WordHexaCell> cells =
                WordHexaContainer::ReadBoard(layer, layerWords, board, board % 2 ? &boards : nullptr, &error);
            if (!error.message.empty()) {
                FUZZ_CHECK(cells.empty());
                break;
            }
            for (const WordHexaCell& cell : cells) {
                FUZZ_CHECK(cell.keyWord != "PIG");  // a found word's cells are left out
                (void)engine::Utf8::Length(cell.letter);
            }
        }
    }
    return 0;
}
