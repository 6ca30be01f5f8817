/*
 * Turns a level's text into its word list and keeps the player's progress on it in the
 * preferences. SetUp parses the words, then LoadFoundWord overlays the saved progress. Loading a
 * filled save first would make SetUp return early and leave levelName unread. Found words and the
 * completed flag lie under separate keys built from ID, so clearing the words leaves the completed
 * flag as it was.
 */
#include "data/LevelData.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/GameManager.h"
#include "hints/LevelHint.h"
#include "ui/JsonArray.h"

// Keeps empty lines, since callers match lines by index: "A\n\nB" gives three entries, and an
// empty text gives one empty entry.
std::vector<std::string> LevelData::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(from));
            return lines;
        }
        lines.push_back(text.substr(from, lf - from));
        from = lf + 1;
    }
}

std::string LevelData::FoundWordsKey() const { return "LevelData_" + std::to_string(ID); }
std::string LevelData::CompletedKey() const { return "LevelCompleted_" + std::to_string(ID); }

void LevelData::SetUp() {
    if (!wordsInLevel.empty()) return;
    const std::vector<std::string> lines = SplitLines(textAsset.Text());
    // Hint line i belongs to word line i, so skipped word lines still use up their hint line.
    const std::vector<std::string> hints =
        levelHintAsset && levelHintAsset->IsSet() ? SplitLines(levelHintAsset->Text()) : std::vector<std::string>{};
    // SplitLines returns at least one entry, so index 0 exists even for an empty text.
    levelName = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        WordData w;
        w.word = engine::Utf8::RemoveWhiteSpace(lines[i]);
        if (i < hints.size()) w.wordHint = hints[i];
        wordsInLevel.push_back(std::move(w));
    }
}

void LevelData::LoadFoundWord() {
    const std::string saved = engine::Prefs::GetString(FoundWordsKey(), "");
    if (!saved.empty()) {
        std::vector<WordData> words;
        std::string error;
        if (JsonArray::TryFromJson(saved, words, &error)) {
            // The save replaces the whole list, word texts and hints included, not just the
            // progress marks.
            wordsInLevel = std::move(words);
            return;
        }
        engine::Log::Error("[LevelData] Saved found words of level " + std::to_string(ID) +
                           " cannot be read (" + error + "); the level starts with no word found.");
    }
    for (auto& w : wordsInLevel) {
        w.completed = false;
        w.hintShow = 0;
    }
}

bool LevelData::IsLevelCompleted() const { return engine::Prefs::GetInt(CompletedKey(), 0) != 0; }

void LevelData::FoundWord(const std::string& word) {
    // Every unfound entry of the word is marked: a word that stands twice is found in both places.
    for (auto& w : wordsInLevel) {
        if (w.completed || w.word != word) continue;
        w.completed = true;
        if (::LevelHint* line = w.LevelHint.get()) line->Done();
        // Saved inside the loop, once per entry marked; a word that is unknown or already found
        // writes nothing.
        SaveFoundWord();
    }
}

void LevelData::SaveFoundWord() { engine::Prefs::SetString(FoundWordsKey(), JsonArray::ToJson(wordsInLevel)); }

void LevelData::ClearData() {
    for (auto& w : wordsInLevel) {
        w.hintShow = 0;
        w.completed = false;
    }
    SaveFoundWord();
}

void LevelData::ClearDataWhenReplay() { ClearData(); }

void LevelData::Save() {
    GameManager* gm = GameManager::Instance();
    // A daily challenge win must not mark the ordinary level as completed.
    if (gm && gm->DailyChallengeMode) return;
    engine::Prefs::SetInt(CompletedKey(), 1);
}
