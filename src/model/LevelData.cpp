#include "model/LevelData.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "save/LevelProgressSave.h"

std::vector<std::string> LevelData::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(from));
            return lines;
        }
        // A file saved with CR LF line ends means the same lines as one with LF alone.
        const std::size_t end = lf > from && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back(text.substr(from, end - from));
        from = lf + 1;
    }
}

std::string LevelData::FoundWordsKey() const { return LevelProgressSave::FoundWordsKey(ID); }
std::string LevelData::CompletedKey() const { return LevelProgressSave::CompletedKey(ID); }
std::string LevelData::UnreadableFoundWordsKey() const { return LevelProgressSave::UnreadableFoundWordsKey(ID); }

void LevelData::SetUp() {
    if (!wordsInLevel.empty()) return;
    wordFileFault_.reset();
    std::optional<std::string> text;
    // A refused name is not looked up at all: the lookup's own "not found" would hide why.
    if (!engine::Resources::IsSafeName(textAsset.path))
        wordFileFault_ = "the file name is refused: it would leave the data folder";
    else if (!(text = engine::Resources::TryLoadText(textAsset.path))) wordFileFault_ = "the word file is missing";
    else if (engine::Utf8::RemoveWhiteSpace(*text).empty()) wordFileFault_ = "the word file is empty";
    const std::vector<std::string> lines = SplitLines(text.value_or(std::string()));
    // Hint line i belongs to word line i, so skipped word lines still use up their hint line.
    const std::vector<std::string> hints =
        levelHintAsset && levelHintAsset->IsSet() ? SplitLines(levelHintAsset->Text()) : std::vector<std::string>{};
    levelName = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        WordData w;
        w.word = engine::Utf8::RemoveWhiteSpace(lines[i]);
        if (i < hints.size()) w.wordHint = hints[i];
        wordsInLevel.push_back(std::move(w));
    }
    if (!wordFileFault_ && wordsInLevel.empty()) wordFileFault_ = "the word file holds no words";
}

void LevelData::LoadFoundWord() {
    SetUp();
    std::vector<WordData> saved;
    bonusWords.clear();
    if (LevelProgressSave::LoadFoundWords(ID, saved, &bonusWords) == LevelProgressSave::Loaded::Read) {
        CarryOver(saved);
        return;
    }
    for (auto& w : wordsInLevel) {
        w.completed = false;
        w.hintShow = 0;
    }
}

// The level's words stay those of its files, so a content update can never leave it unwinnable; the
// k-th saved record of a word passes its state to the k-th entry of that word.
void LevelData::CarryOver(const std::vector<WordData>& saved) {
    std::map<std::string, std::deque<const WordData*>> byWord;
    for (const WordData& s : saved) byWord[s.word].push_back(&s);
    std::size_t carried = 0;
    for (WordData& w : wordsInLevel) {
        w.completed = false;
        w.hintShow = 0;
        auto it = byWord.find(w.word);
        if (it == byWord.end() || it->second.empty()) continue;
        const WordData& s = *it->second.front();
        it->second.pop_front();
        w.completed = s.completed;
        w.hintShow = std::clamp(s.hintShow, 0, static_cast<int>(engine::Utf8::Length(w.word)));
        ++carried;
    }
    if (carried != saved.size() || carried != wordsInLevel.size())
        engine::Log::Info("[LevelData] Level " + std::to_string(ID) + ": the saved state of " + std::to_string(carried) +
                          " of its " + std::to_string(wordsInLevel.size()) + " words carried over; " +
                          std::to_string(saved.size() - carried) + " saved words it no longer has were dropped.");
}

bool LevelData::IsLevelCompleted() const { return LevelProgressSave::IsCompleted(ID); }

void LevelData::FoundWord(const std::string& word) {
    // Every unfound entry of the word is marked: a word that stands twice is found in both places.
    for (auto& w : wordsInLevel) {
        if (w.completed || w.word != word) continue;
        w.completed = true;
        SaveFoundWord();
    }
}

void LevelData::SaveFoundWord() {
    if (!unsaved) LevelProgressSave::SaveFoundWords(ID, wordsInLevel, bonusWords);
}

void LevelData::LoadBonusWords() {
    std::vector<WordData> ignored;
    bonusWords.clear();
    LevelProgressSave::LoadFoundWords(ID, ignored, &bonusWords);
}

bool LevelData::HasBonusWord(const std::string& word) const {
    return std::find(bonusWords.begin(), bonusWords.end(), word) != bonusWords.end();
}

bool LevelData::AddBonusWord(const std::string& word) {
    if (HasBonusWord(word)) return false;
    bonusWords.push_back(word);
    SaveFoundWord();
    return true;
}

void LevelData::ClearData() {
    for (auto& w : wordsInLevel) {
        w.hintShow = 0;
        w.completed = false;
    }
    SaveFoundWord();
}

void LevelData::ClearDataWhenReplay() { ClearData(); }

void LevelData::Save() { LevelProgressSave::MarkCompleted(ID); }
