// A level's saved found words: whatever the save holds, the level keeps the words of its files.
#include <vector>

#include "FuzzSupport.h"
#include "model/LevelData.h"
#include "engine/core/Utf8.h"
#include "engine/storage/KeyValueStore.h"

namespace {
engine::KeyValueStore& Store() {
    // Static, so the pointer given to Prefs::Bind stays valid across runs.
    static engine::KeyValueStore store(":memory:");
    return store;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    engine::Prefs::Bind(&Store());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    // COW stands twice to cover duplicates; ÇAĞRI is 5 letters in 7 bytes, so a hint count bounded
    // by bytes would fail the check below.
    const std::vector<std::string> words = {"COW", "PIG", "COW", "ÇAĞRI"};
    LevelData level;
    level.ID = 1;
    for (const std::string& w : words) {
        WordData word;
        word.word = w;
        level.wordsInLevel.push_back(word);
    }
    // The store outlives a run: this overwrites what an earlier input left under the key.
    engine::Prefs::SetString(level.FoundWordsKey(), AsText(data, size));
    level.LoadFoundWord();
    FUZZ_CHECK(level.wordsInLevel.size() == words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const WordData& w = level.wordsInLevel[i];
        FUZZ_CHECK(w.word == words[i]);
        FUZZ_CHECK(w.hintShow >= 0 && static_cast<std::size_t>(w.hintShow) <= engine::Utf8::Length(w.word));
    }
    level.FoundWord("COW");
    // The copy already holds the flags FoundWord left, so the loop checks that loading the save
    // over them changes none.
    LevelData again = level;
    again.LoadFoundWord();
    for (std::size_t i = 0; i < words.size(); ++i)
        FUZZ_CHECK(again.wordsInLevel[i].completed == level.wordsInLevel[i].completed);
    return 0;
}
