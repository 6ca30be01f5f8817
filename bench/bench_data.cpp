// Encoding and decoding a level's found words, which is written after every found word and hint letter.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "save/WordData.h"
#include "save/JsonArray.h"

namespace {

// Mixes the cases the encoder has to handle: letters of more than one byte in every third word,
// and quotes to escape in each clue. Word 6, for example, is "WORD6ÇĞŞ" with hintShow 2 and
// completed true.
std::vector<WordData> MakeWords(int count) {
    std::vector<WordData> words;
    for (int i = 0; i < count; ++i) {
        WordData w;
        w.word = "WORD" + std::to_string(i) + (i % 3 == 0 ? "ÇĞŞ" : "");
        w.hintShow = i % 4;
        w.wordHint = "The clue line of word number " + std::to_string(i) + ", with \"quotes\"";
        w.completed = i % 2 == 0;
        words.push_back(std::move(w));
    }
    return words;
}

void BM_EncodeWordsInLevel(benchmark::State& state) {
    const auto words = MakeWords(static_cast<int>(state.range(0)));
    // Kept outside the loop because the text dies with each pass. The words don't change, so one
    // size times the iteration count gives the total bytes.
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = JsonArray::ToJson(words);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeWordsInLevel)->Arg(200);

void BM_DecodeWordsInLevel(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    const std::string text = JsonArray::ToJson(MakeWords(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::vector<WordData> out;
        // The count is checked as well as the result, so a decode that drops words is reported as
        // an error and not as a fast time.
        if (!JsonArray::TryFromJson(text, out) || out.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeWordsInLevel)->Arg(200);

}  // namespace
